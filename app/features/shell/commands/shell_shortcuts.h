#pragma once

#include <QList>
#include <QString>

namespace corvella {

// The window menu a command sits in.
enum class ShellMenu { file, edit, view };

// One of the window's own shortcuts: the key sequence in Qt's portable form ("Ctrl" is the Command key on
// macOS), the command id it sends to the shell, and the menu item it stands for.
struct ShellShortcut
{
    QString sequence;
    QString command;
    // Sent only while a note map is open.
    bool mapOnly = false;
    QString titleEnglish;
    QString titleBurmese;
    ShellMenu menu = ShellMenu::view;

    // The menu item's title in the current app language; the record item reads "Stop" while a recording
    // runs (it still sends "record"), the sidebar item "Show Sidebar" while the sidebar is folded.
    QString title(bool recording = false, bool sidebarCollapsed = false) const;
};

// A window menu's title in the current app language.
QString shellMenuTitle(ShellMenu menu);

// The shortcuts of the host's menu commands, in menu order, with the same ids the host sends.
const QList<ShellShortcut> &shellShortcuts();

// The shortcuts that apply now: the map commands only while a map is open, and its fold command only while the
// newest open map folds.
QList<ShellShortcut> activeShellShortcuts(bool mapOpen, bool mapFold = true);

} // namespace corvella
