/*
 * Keeps the window's shortcuts in one fixed table and derives everything else from it.
 * shellShortcuts() owns the rows, activeShellShortcuts() copies out those that fit the map state
 * it is given, and the title functions turn stored or literal text pairs into one string through
 * l10nText. Titles are worked out per call, not stored, so a caller that keeps one has to ask
 * again after a change of language, recording or sidebar state.
 */
#include "features/shell/commands/shell_shortcuts.h"

#include "core/l10n/app_localizations.h"

namespace corvella {

// Swaps in another text for two commands and otherwise uses the row's own pair. The checks go by
// command id, so renaming "record" or "toggleSidebar" in the table without changing it here would
// leave that item on its stored title.
QString ShellShortcut::title(bool recording, bool sidebarCollapsed) const
{
    if (recording && command == QLatin1String("record"))
        return l10nText(QStringLiteral("Stop"), QStringLiteral("ရပ်ရန်"));
    if (sidebarCollapsed && command == QLatin1String("toggleSidebar"))
        return l10nText(QStringLiteral("Show Sidebar"), QStringLiteral("ဘေးဘားကို ပြရန်"));
    return l10nText(titleEnglish, titleBurmese);
}

QString shellMenuTitle(ShellMenu menu)
{
    switch (menu) {
    case ShellMenu::file: return l10nText(QStringLiteral("File"), QStringLiteral("ဖိုင်"));
    case ShellMenu::edit: return l10nText(QStringLiteral("Edit"), QStringLiteral("ပြင်ဆင်ရန်"), "shortcuts");
    case ShellMenu::view: return l10nText(QStringLiteral("View"), QStringLiteral("ကြည့်ရန်"), "shortcuts");
    }
    // There is no default case; a value outside the three enumerators ends here and gives an empty
    // string.
    return {};
}

const QList<ShellShortcut> &shellShortcuts()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The values fill ShellShortcut's fields in declaration order; rows that name no menu
    // get the struct's default, ShellMenu::view.
    static const QList<ShellShortcut> shortcuts{
        {QStringLiteral("Ctrl+,"), QStringLiteral("settings"), false, QStringLiteral("Settings…"), QStringLiteral("ဆက်တင်များ…"), ShellMenu::file},
        {QStringLiteral("Ctrl+K"), QStringLiteral("palette"), false, QStringLiteral("Search Notes"), QStringLiteral("မှတ်စုများ ရှာရန်"), ShellMenu::edit},
        {QStringLiteral("Ctrl+R"), QStringLiteral("record"), false, QStringLiteral("Record"), QStringLiteral("အသံသွင်းရန်"), ShellMenu::file},
        {QStringLiteral("Ctrl+N"), QStringLiteral("quickNote"), false, QStringLiteral("Quick Note"), QStringLiteral("အမြန်မှတ်စု"), ShellMenu::file},
        {QStringLiteral("Ctrl+Q"), QStringLiteral("quit"), false, QStringLiteral("Quit Corvella"), QStringLiteral("Corvella မှ ထွက်ရန်"), ShellMenu::file},
        {QStringLiteral("Ctrl+="), QStringLiteral("map.zoomIn"), true, QStringLiteral("Zoom In"), QStringLiteral("ချဲ့ရန်")},
        {QStringLiteral("Ctrl+-"), QStringLiteral("map.zoomOut"), true, QStringLiteral("Zoom Out"), QStringLiteral("ချုံ့ရန်")},
        {QStringLiteral("Ctrl+0"), QStringLiteral("map.fit"), true, QStringLiteral("Fit Map"), QStringLiteral("မြေပုံကို အံကိုက်ပြရန်")},
        {QStringLiteral("Ctrl+Shift+0"), QStringLiteral("map.actual"), true, QStringLiteral("Actual Size"), QStringLiteral("မူလအရွယ်")},
        {QStringLiteral("Ctrl+F"), QStringLiteral("map.find"), true, QStringLiteral("Find on Map"), QStringLiteral("မြေပုံပေါ်တွင် ရှာရန်")},
        {QStringLiteral("Ctrl+E"), QStringLiteral("map.fold"), true, QStringLiteral("Open or Fold All Topics"), QStringLiteral("ခေါင်းစဉ်အားလုံး ဖွင့်ရန် သို့မဟုတ် ခေါက်ရန်")},
        {QStringLiteral("Ctrl+/"), QStringLiteral("map.controls"), true, QStringLiteral("Map Controls…"), QStringLiteral("မြေပုံ ထိန်းချုပ်မှုများ…")},
        {QStringLiteral("Ctrl+Alt+S"), QStringLiteral("toggleSidebar"), false, QStringLiteral("Hide Sidebar"), QStringLiteral("ဘေးဘားကို ဝှက်ရန်")},
        {QStringLiteral("Ctrl+["), QStringLiteral("back"), false, QStringLiteral("Back"), QStringLiteral("နောက်သို့")},
        {QStringLiteral("Ctrl+1"), QStringLiteral("home"), false, QStringLiteral("Home"), QStringLiteral("ပင်မ")},
        {QStringLiteral("Ctrl+2"), QStringLiteral("notes"), false, QStringLiteral("Notes"), QStringLiteral("မှတ်စုများ")},
        {QStringLiteral("Ctrl+3"), QStringLiteral("todo"), false, QStringLiteral("To-do"), QStringLiteral("လုပ်ရန်")},
        {QStringLiteral("Ctrl+4"), QStringLiteral("askAi"), false, QStringLiteral("Ask AI"), QStringLiteral("AI ကိုမေးရန်")},
        {QStringLiteral("Ctrl+Shift+M"), QStringLiteral("map.allNotes"), false, QStringLiteral("How Your Notes Connect"), QStringLiteral("မှတ်စုများ ဆက်စပ်ပုံ")},
    };
    return shortcuts;
}

QList<ShellShortcut> activeShellShortcuts(bool mapOpen, bool mapFold)
{
    QList<ShellShortcut> active;
    for (const ShellShortcut &shortcut : shellShortcuts()) {
        // Of the 19 rows, 7 are mapOnly. With no map open 12 remain, with a map that does not fold
        // 18 (only "map.fold" drops out), and with a folding map all 19. "map.allNotes" is not
        // mapOnly despite its prefix, so it stays without an open map.
        if (shortcut.mapOnly && (!mapOpen || (!mapFold && shortcut.command == QLatin1String("map.fold"))))
            continue;
        active.append(shortcut);
    }
    return active;
}

} // namespace corvella
