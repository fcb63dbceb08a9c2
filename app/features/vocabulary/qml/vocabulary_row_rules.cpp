/*
 * Answers the small yes-or-no and text questions of the vocabulary views from their arguments
 * alone, with the limits taken from the domain's term rules so that views and model share one cap.
 */
#include "vocabulary_row_rules.h"

#include "domain/vocabulary/models/vocabulary_term_rules.h"

namespace corvella {

int VocabularyRowRules::cap() { return kVocabularyCap; }

int VocabularyRowRules::maxLength() { return kVocabularyTermMaxLength; }

QString VocabularyRowRules::variantsLine(const QString &term, const QStringList &variants)
{
    return shownVariants(term, variants).join(QStringLiteral(" · "));
}

// The qualified name reaches the domain function; unqualified, the call would find this method
// again and recurse without end.
bool VocabularyRowRules::looksTooCommon(const QString &term) { return corvella::looksTooCommon(term); }

bool VocabularyRowRules::isManual(const QString &source) { return source == QLatin1String("manual"); }

bool VocabularyRowRules::isFull(int count) { return count >= kVocabularyCap; }

QString VocabularyRowRules::counterText(int length)
{
    if (length <= kVocabularyTermMaxLength - 10)
        return {};
    return QString::number(length) + QStringLiteral(" / ") + QString::number(kVocabularyTermMaxLength);
}

bool VocabularyRowRules::canAdd(bool enabled, bool adding, const QString &text)
{
    // Trimming serves the test alone; the screen model trims again before it saves.
    return enabled && !adding && !text.trimmed().isEmpty();
}

} // namespace corvella
