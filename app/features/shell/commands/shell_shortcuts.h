#pragma once

#include <QList>
#include <QString>

namespace corvella {

// One of the window's own shortcuts: the key sequence in Qt's portable form ("Ctrl" is the Command key on
// macOS), the command id it sends to the shell, and the menu title it stands for.
struct ShellShortcut
{
    QString sequence;
    QString command;
    // Sent only while a note map is open.
    bool mapOnly = false;
    QString titleEnglish;
    QString titleBurmese;

    // The menu title in the current app language.
    QString title() const;
};

// The shortcuts of the host's menu commands, in menu order, with the same ids the host sends.
const QList<ShellShortcut> &shellShortcuts();

// The shortcuts that apply now: the map commands only while a map is open.
QList<ShellShortcut> activeShellShortcuts(bool mapOpen);

} // namespace corvella
