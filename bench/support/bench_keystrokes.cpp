/*
 * Turns typed queries into the texts a search would see, and reads a high percentile from the
 * times measured. allTermsLong and trigramMatch both split with searchTerms and count code points,
 * so they agree on which terms have trigrams.
 */
#include "bench_keystrokes.h"

#include "features/search/utils/search_text.h"

#include <algorithm>

namespace corvella::bench {

QStringList searchKeystrokes()
{
    static const QStringList typed = {QStringLiteral("budget review"), QStringLiteral("Quarterly finance forecast"),
                                      QStringLiteral("ai ml"), QString::fromUtf8("ဘတ်ဂျက် အစည်းအဝေး")};
    QStringList texts;
    for (const QString &query : typed) {
        for (qsizetype n = 1; n <= query.size(); ++n)
            texts.append(query.left(n));
    }
    return texts;
}

bool allTermsLong(const QString &text)
{
    const QStringList terms = searchTerms(text);
    return !terms.isEmpty() && std::all_of(terms.begin(), terms.end(), [](const QString &term) {
        return term.toUcs4().size() >= 3;
    });
}

QByteArray trigramMatch(const QString &text)
{
    QStringList trigrams;
    for (const QString &term : searchTerms(text)) {
        const QList<uint> codePoints = term.toUcs4();
        // The term "note" gives "not" AND "ote". A term under three code points adds nothing, so a
        // text of only such terms gives an empty expression; allTermsLong tells these apart
        // beforehand.
        for (qsizetype i = 0; i + 3 <= codePoints.size(); ++i)
            trigrams.append(QLatin1Char('"') + QString::fromUcs4(reinterpret_cast<const char32_t *>(codePoints.constData() + i), 3)
                            + QLatin1Char('"'));
    }
    return trigrams.join(QLatin1String(" AND ")).toUtf8();
}

double percentile95(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // With 100 values the index is 95, the 96th smallest; with 10 it is 9, the largest.
    return values.at(std::min(values.size() - 1, size_t(double(values.size()) * 0.95)));
}

} // namespace corvella::bench
