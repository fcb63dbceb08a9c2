#include "host/platform/linux_desktop_facts.h"

#include "host/platform/system_shortcuts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <unistd.h>

namespace corvella {

namespace {

constexpr quint32 kSpaceKeysym = 0x20;

// The first line of a small procfs file, without its newline; empty when it cannot be read.
QString firstLineOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readLine(256)).trimmed();
}

} // namespace

LinuxDesktopFacts::LinuxDesktopFacts(QList<const SystemShortcuts *> shortcuts, QString processRoot)
    : m_shortcuts(std::move(shortcuts))
    , m_processRoot(std::move(processRoot))
{
}

QList<RunningProgram> LinuxDesktopFacts::runningPrograms() const
{
    QList<RunningProgram> programs;
    const QDir root(m_processRoot);
    const uint user = ::getuid();
    QStringList pids = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    pids.removeIf([](const QString &name) {
        bool number = false;
        (void)name.toULongLong(&number);
        return !number;
    });
    std::sort(pids.begin(), pids.end(), [](const QString &a, const QString &b) { return a.toULongLong() < b.toULongLong(); });
    for (const QString &pid : pids) {
        // Only the user's own: another user's launcher does not watch this user's keys.
        if (QFileInfo(root.filePath(pid)).ownerId() != user)
            continue;
        // The kernel's name of the process: the executable's (or the script's) name, cut at 15 characters.
        const QString name = firstLineOf(root.filePath(pid + QStringLiteral("/comm")));
        if (!name.isEmpty())
            programs.append(RunningProgram{name, name});
    }
    return programs;
}

std::optional<QString> LinuxDesktopFacts::systemShortcut(quint32 keysym, quint32 modifiers) const
{
    for (const SystemShortcuts *shortcuts : m_shortcuts) {
        const std::optional<QString> name = shortcuts->nameOf(keysym, modifiers);
        if (name)
            return keysym == kSpaceKeysym && switchesInput(*name) ? QStringLiteral("input") : QString();
    }
    return std::nullopt;
}

bool LinuxDesktopFacts::switchesInput(const QString &name)
{
    return name.startsWith(QLatin1String("switch-input-source")) || name.contains(QLatin1String("Keyboard Layout"));
}

} // namespace corvella
