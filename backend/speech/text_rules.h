#pragma once

#include <QJsonArray>
#include <QString>

#include <vector>

namespace corvella::backend {

// The deterministic stand-ins for what the hosted backend does with a language model; backend/README.md
// documents them.

struct RefinedText {
    QString text;
    QString title;
};

// Capitalises sentences and "i", ends the text with a full stop when it has no closing mark, and titles it
// with its first six words. A language other than "ORIGINAL", "NONE", "en" or empty prefixes "[<code>] "
// (the recogniser and these rules know English only).
RefinedText refineText(const QString &text, const QString &language);

// Whether a note title is still the one a voice memo gets when saved: empty, or starting with the English
// or Burmese default words.
bool isDefaultVoiceMemoTitle(const QString &title);

// A hashed bag-of-words vector of the text, L2-normalised (all zeros when the text has no words), of
// kEmbeddingSize numbers; as JSON, the form "embed" stores.
constexpr int kEmbeddingSize = 256;
std::vector<double> embeddingVectorOf(const QString &text);
QJsonArray embeddingOf(const QString &text);

} // namespace corvella::backend
