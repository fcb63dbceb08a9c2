/*
 * Holds the picker's decisions as functions of their arguments: what a tab lists and in which
 * order, what its body shows, what the submit button says and when a tap adds to the library.
 * Nothing is stored between calls, so RefinementPickerState simply asks again whenever a property
 * is read. Besides the arguments, only the button's localized label depends on anything else.
 */
#include "features/styles/refinement_rules.h"

#include "core/l10n/app_localizations.h"

#include <QHashFunctions>

#include <algorithm>

namespace corvella {

// Covers the same three fields as operator==, so equal tabs get equal hashes. A missing category
// hashes like an empty one, which costs at most a collision.
size_t qHash(const RefinementTab &tab, size_t seed)
{
    return qHashMulti(seed, tab.isMine, tab.isAll, tab.categoryId.value_or(QString()));
}

namespace refinement {

namespace {

bool bySortOrder(const StyleItem &a, const StyleItem &b)
{
    return a.sortOrder < b.sortOrder;
}

} // namespace

QList<StyleItem> itemsForTab(const RefinementTab &tab, const QList<StyleItem> &myStyles,
                             const QList<StyleTemplate> &templates, const QHash<QString, int> &usage)
{
    if (tab.isMine) {
        QList<StyleItem> mine = myStyles;
        // With counts a=3, b=3 and none for c, and sort orders a=2, b=1, c=0, the result is b, a,
        // c. A missing count reads as 0, and full ties keep their incoming order.
        std::stable_sort(mine.begin(), mine.end(), [&usage](const StyleItem &a, const StyleItem &b) {
            const int countA = usage.value(a.id);
            const int countB = usage.value(b.id);
            return countA != countB ? countA > countB : a.sortOrder < b.sortOrder;
        });
        return mine;
    }
    QList<StyleItem> entries;
    for (const StyleTemplate &style : templates) {
        // The "All" tab carries no category id, so it has to bypass the comparison.
        if (tab.isAll || style.categoryId == tab.categoryId)
            entries.append(StyleItem::fromTemplate(style));
    }
    std::stable_sort(entries.begin(), entries.end(), bySortOrder);
    return entries;
}

TabBody tabBody(const RefinementTab &tab, bool catalogueLoading, bool hasEntries)
{
    // Entries already there stay visible during a reload instead of giving way to the spinner.
    if (!tab.isMine && catalogueLoading && !hasEntries)
        return TabBody::spinner;
    return hasEntries ? TabBody::entries : TabBody::empty;
}

QString initialTranslateTarget(const QString &currentLanguage)
{
    // Never returns "ORIGINAL", so switching to the target really leaves the original.
    if (currentLanguage.isEmpty() || currentLanguage == QLatin1String("ORIGINAL"))
        return QStringLiteral("ENGLISH");
    return currentLanguage;
}

SubmitButton submitButton(RefinementMode mode, const std::optional<QString> &selectedStyle,
                          const std::optional<QString> &currentStyle, const QString &selectedLanguage,
                          const QString &currentLanguage)
{
    // The order sets the priority. In a rewrite, a new style together with a new language says
    // "Rewrite", a new language alone "Translate", and no change "Regenerate again".
    if (mode == RefinementMode::transcribe)
        return SubmitButton{l10nText("Transcribe", "စာသားပြောင်းမယ်", "refinement picker"), QStringLiteral("sparkle")};
    if (selectedStyle != currentStyle)
        return SubmitButton{l10nText("Rewrite", "ပြန်ရေးမယ်"), QStringLiteral("sparkle")};
    if (selectedLanguage != currentLanguage)
        return SubmitButton{l10nText("Translate", "ဘာသာပြန်မယ်", "refinement picker"), QStringLiteral("translate")};
    return SubmitButton{l10nText("Regenerate again", "နောက်တစ်ခါ ပြန်ထုတ်မယ်"), QStringLiteral("refresh")};
}

std::optional<StyleItem> findSelected(const std::optional<QString> &styleId, const QList<StyleItem> &myStyles,
                                      const QList<StyleTemplate> &templates)
{
    if (!styleId)
        return std::nullopt;
    for (const StyleItem &item : myStyles) {
        if (item.id == *styleId)
            return item;
    }
    // Templates are converted so that callers handle one type, whichever list held the style.
    for (const StyleTemplate &style : templates) {
        if (style.id == *styleId)
            return StyleItem::fromTemplate(style);
    }
    return std::nullopt;
}

bool addsToLibrary(const StyleItem &entry, bool onCatalogueTab, const QSet<QString> &libraryIds)
{
    return onCatalogueTab && !entry.isCustom() && !libraryIds.contains(entry.id);
}

} // namespace refinement

} // namespace corvella
