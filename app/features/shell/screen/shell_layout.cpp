/*
 * Fixed layout rules of the shell, as functions that keep no state. Branch indexes 0 to 3 tie the
 * paths, the bar items and the fold rule together, so a renumbered branch has to change in all of
 * them.
 */
#include "features/shell/screen/shell_layout.h"

#include "core/l10n/app_localizations.h"

namespace corvella {

QString shellBranchPath(int branch)
{
    switch (branch) {
    case 0: return QStringLiteral("/");
    case 1: return QStringLiteral("/notes");
    case 2: return QStringLiteral("/chat");
    case 3: return QStringLiteral("/community");
    }
    // An index outside 0 to 3 gives a null QString, not the path of some tab.
    return {};
}

namespace {

ShellNavItem navItem(int branch, QString label, QString glyph)
{
    ShellNavItem item;
    item.branch = branch;
    item.label = std::move(label);
    item.glyph = std::move(glyph);
    return item;
}

} // namespace

QList<ShellNavItem> shellBottomBarItems(bool communityTab, bool updateWaiting, const QString &latestVersion)
{
    QList<ShellNavItem> items{
        navItem(0, l10nText(QStringLiteral("Home"), QStringLiteral("ပင်မ")), QStringLiteral("house-simple")),
        navItem(1, l10nText(QStringLiteral("Notes"), QStringLiteral("မှတ်စုများ")), QStringLiteral("notepad")),
        navItem(2, l10nText(QStringLiteral("Ask AI"), QStringLiteral("AI ကိုမေးရန်"), "shell"), QStringLiteral("sparkle")),
    };
    // Both variants use branch 3, so shellBranchPath() gives "/community" for the fourth tab even
    // when it is labelled More.
    if (communityTab) {
        items.append(navItem(3, l10nText(QStringLiteral("Community"), QStringLiteral("အသိုင်းအဝိုင်း")), QStringLiteral("chats-circle")));
    } else {
        ShellNavItem more = navItem(3, l10nText(QStringLiteral("More"), QStringLiteral("နောက်ထပ်"), "more tab"), QStringLiteral("squares-four"));
        // The version is used only here; with the Community tab the bar shows no sign of a waiting
        // update.
        if (updateWaiting) {
            more.badge = true;
            more.hint = l10nText(QStringLiteral("Version %1 is ready"), QStringLiteral("ဗားရှင်း %1 အသင့်ဖြစ်ပါပြီ")).arg(latestVersion);
        }
        items.append(more);
    }
    return items;
}

bool shellDefaultFold(int branch, bool communityTab)
{
    return branch == 2 || (branch == 3 && !communityTab);
}

bool shellShowsRecordButton(bool sheetOpen, bool expanded, double keyboardInset)
{
    // An inset of exactly 80 still shows the button, 81 hides it.
    return !sheetOpen && !expanded && keyboardInset <= kShellKeyboardHidesButton;
}

} // namespace corvella
