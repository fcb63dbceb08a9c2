/*
 * Plain string checks, without state, that pick the variants to show and spot terms that are too
 * common.
 */
#include "vocabulary_term_rules.h"

namespace corvella {

QStringList shownVariants(const QString &term, const QStringList &variants)
{
    QStringList shown;
    for (const QString &variant : variants) {
        // For the term "Qt" with the variants "QT", " ", "Qt", "QT", only the first "QT" is kept.
        if (variant.trimmed().isEmpty() || variant == term || shown.contains(variant))
            continue;
        shown.append(variant);
    }
    return shown;
}

bool looksTooCommon(const QString &term)
{
    const QString trimmed = term.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > 4)
        return false;
    // One other character is enough to clear a term: "the" counts as too common, "The" and "it's"
    // do not.
    for (const QChar c : trimmed) {
        if (c < QLatin1Char('a') || c > QLatin1Char('z'))
            return false;
    }
    return true;
}

} // namespace corvella
