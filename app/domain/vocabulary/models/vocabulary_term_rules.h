#pragma once

#include <QString>
#include <QStringList>

namespace corvella {

// The most terms a vocabulary holds; the screens refuse the next one before asking the backend.
inline constexpr int kVocabularyCap = 100;
// The longest term, in UTF-16 units once trimmed.
inline constexpr int kVocabularyTermMaxLength = 120;

// The other spellings of a term worth showing under it, in stored order: blank ones, ones spelt exactly as
// the term (case and spacing count) and repeats are left out; the rest stay as stored, untrimmed.
QStringList shownVariants(const QString &term, const QStringList &variants);

// Whether a term is short everyday lower-case English (at most 4 letters a to z once trimmed), which tends
// to pull other words of a recording towards it.
bool looksTooCommon(const QString &term);

} // namespace corvella
