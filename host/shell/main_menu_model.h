#pragma once

#include <QList>
#include <QString>

namespace corvella {

class MacShell;

// One entry of the window's menu bar. A command is "menu:<id>" (sent to the app as "menu"), "edit:<method>"
// (sent on the edit channel), or one of the host's own: "app:quit", "app:minimise", "app:checkUpdates".
struct MainMenuEntry
{
    QString title;
    // Qt's portable key sequence ("Ctrl+R"); empty for none.
    QString shortcut;
    QString command;
    bool enabled = true;
    bool separator = false;
    // Shown beside the item but not bound: a focused text field answers these keys itself.
    bool keyIsHint = false;

    bool operator==(const MainMenuEntry &other) const = default;
};

struct MainMenuSection
{
    QString title;
    QList<MainMenuEntry> entries;
};

// What the menu bar shows for the shell's present fields. Signed out, the app's items are gone and Settings is
// dimmed; a menu with nothing in it is left out.
QList<MainMenuSection> mainMenuSections(const MacShell &shell, const QString &appName, bool updaterAvailable);

// The inputs that shape the menu, joined: signed in, recording, map open, map folds, the "menuFile" and
// "menuSidebar" labels and the number of labels. Another label's text alone does not change it.
QString mainMenuKey(const MacShell &shell);

} // namespace corvella
