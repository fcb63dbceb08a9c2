#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace corvella {

class AppLocalizations;

// How dictated words are worded. The wire value travels in the transcription request, the preference and the
// history table; asSpoken has none and is never sent or stored.
enum class DictationStyle { asSpoken, formal, casual, veryCasual, excited };

// Every style, in the order the controls list them.
QList<DictationStyle> dictationStyles();
std::optional<QString> dictationStyleWire(DictationStyle style);
// The style whose wire value is the text; any other text, and none, give asSpoken.
DictationStyle dictationStyleFromWire(const std::optional<QString> &wire);
QString dictationStyleLabel(DictationStyle style, const AppLocalizations &l10n);
// By the current app language.
QString dictationStyleLabel(DictationStyle style);

} // namespace corvella
