#pragma once

#include "host/platform/desktop_facts.h"

#include <QStringList>

namespace corvella {

class SystemShortcuts;

// The user's processes as procfs lists them, each by its executable's name, and the shortcuts of whichever
// desktops' settings are found here.
class LinuxDesktopFacts final : public DesktopFacts
{
public:
    // The shortcut readers are not owned and are asked in order; processRoot is procfs (a test's folder).
    explicit LinuxDesktopFacts(QList<const SystemShortcuts *> shortcuts, QString processRoot = QStringLiteral("/proc"));

    QList<RunningProgram> runningPrograms() const override;
    std::optional<QString> systemShortcut(quint32 keysym, quint32 modifiers) const override;

    // Whether a desktop's shortcut of this name switches the keyboard language (GNOME's and KDE's names).
    static bool switchesInput(const QString &name);

private:
    QList<const SystemShortcuts *> m_shortcuts;
    QString m_processRoot;
};

} // namespace corvella
