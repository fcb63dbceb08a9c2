/*
 * Builds the tab list of the community screen and the list of thread types members may post, both
 * from the configured categories with built-in defaults behind them. resolveCommunityTabs takes
 * its tabs from communityTabs when no category is configured, and otherwise filters the categories
 * and labels them through localizedTabLabel. enabledMemberThreadTypes reads the same categories
 * but checks them against the four member types. The functions keep no state between calls, so a
 * change of language or configuration shows when they are called again.
 */
#include "domain/community/community_tabs.h"

#include "core/l10n/app_localizations.h"

namespace corvella {
namespace {

const QStringList &memberThreadTypes()
{
    static const QStringList types{QStringLiteral("discussion"), QStringLiteral("question"), QStringLiteral("request"),
                                   QStringLiteral("showcase")};
    return types;
}

} // namespace

QList<CommunityTab> communityTabs(const AppLocalizations &l10n)
{
    QList<CommunityTab> tabs;
    // The order of this list is the order of the built-in tabs.
    for (const char *key : {"news", "guides", "discussion", "question", "request", "showcase"}) {
        const QString name = QLatin1String(key);
        // The label is dereferenced unchecked, so a key added to the loop needs a branch in
        // localizedTabLabel as well.
        tabs.append({name, *localizedTabLabel(l10n, name),
                     name == QLatin1String("guides") ? std::nullopt : std::optional<QString>(name)});
    }
    return tabs;
}

std::optional<QString> localizedTabLabel(const AppLocalizations &l10n, const QString &key)
{
    if (key == QLatin1String("news"))
        return l10n.text(QStringLiteral("News"), QStringLiteral("သတင်းများ"), "community tab");
    if (key == QLatin1String("guides"))
        return l10n.text(QStringLiteral("Guides"), QStringLiteral("လမ်းညွှန်များ"));
    if (key == QLatin1String("discussion"))
        return l10n.text(QStringLiteral("Discussions"), QStringLiteral("ဆွေးနွေးမှုများ"));
    if (key == QLatin1String("question"))
        return l10n.text(QStringLiteral("Questions"), QStringLiteral("မေးခွန်းများ"));
    if (key == QLatin1String("request"))
        return l10n.text(QStringLiteral("Requests"), QStringLiteral("တောင်းဆိုမှုများ"));
    if (key == QLatin1String("showcase"))
        return l10n.text(QStringLiteral("Showcase"), QStringLiteral("လက်ရာများ"), "community tab");
    return std::nullopt;
}

QList<CommunityTab> resolveCommunityTabs(const AppLocalizations &l10n, const QList<CommunityCategory> &categories,
                                         bool guidesAllowed)
{
    QList<CommunityTab> tabs;
    if (categories.isEmpty()) {
        for (const CommunityTab &tab : communityTabs(l10n)) {
            // Guides is the one built-in tab without a type, so this test drops it alone when
            // guides are not allowed.
            if (tab.type || guidesAllowed)
                tabs.append(tab);
        }
        return tabs;
    }
    for (const CommunityCategory &category : categories) {
        if (!category.enabled)
            continue;
        // A category without a type has nothing to list unless it is the guides one. A typed
        // category passes whatever its key is.
        if (!category.type && (category.key != QLatin1String("guides") || !guidesAllowed))
            continue;
        // A built-in key takes the app's translated label over the configured one; an unknown key
        // shows the category's own label.
        tabs.append({category.key, localizedTabLabel(l10n, category.key).value_or(category.label), category.type});
    }
    return tabs;
}

QStringList enabledMemberThreadTypes(const QList<CommunityCategory> &categories)
{
    QStringList types;
    for (const CommunityCategory &category : categories) {
        if (category.enabled && category.type && memberThreadTypes().contains(*category.type))
            types << *category.type;
    }
    return types.isEmpty() ? memberThreadTypes() : types;
}

} // namespace corvella
