#pragma once

#include "core/models/target_language.h"

#include <QString>
#include <QStringList>

namespace corvella {

struct TranslateConfig;

// Conversation translation speaks its own small language vocabulary over the output-language table: seven
// short codes for the featured languages ("my" is Burmese, the table's "NONE") and the table's own upper-case
// code for every other language. "auto" stands for the other person's language found anew at each turn; it
// is never one of the codes.
inline const QString kTranslateAuto = QStringLiteral("auto");

// "my", "th", "ja", "ko", "ms", "zh", "en": the featured languages, in the order every picker shows them.
const QStringList &translateFeaturedCodes();

// Every translate code: the seven short codes, then each table code in the table's order except "ORIGINAL"
// and the seven the short codes stand for. Built on first use and kept.
const QStringList &translateAllCodes();

// Whether a stored code is still one of translateAllCodes().
bool isTranslateCode(const QString &code);

// The table row a code stands for; the "ORIGINAL" row for anything the table does not hold ("auto" too).
TargetLanguage translateLang(const QString &code);
QString translateFlag(const QString &code);
// The language's own name; for "my" the short "မြန်မာ" rather than the table's longer one.
QString translateNativeName(const QString &code);
// The flag, a blank and the native name.
QString translateLangLabel(const QString &code);
// False exactly for the languages that cannot be spoken aloud.
bool translateHasVoice(const QString &code);
// Whether the remote configuration offers conversation translation at all.
bool translateAvailable(const TranslateConfig &config);

} // namespace corvella
