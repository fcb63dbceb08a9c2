#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace corvella {

// One program of the user's that runs now: its name as the system shows it, and what identifies it for good
// (on this desktop, the executable's name).
struct RunningProgram
{
    QString name;
    std::optional<QString> id;
    bool operator==(const RunningProgram &) const = default;
};

// What the desktop tells of itself for the check of key clashes: the user's running programs and its own
// keyboard shortcuts.
class DesktopFacts
{
public:
    virtual ~DesktopFacts() = default;
    // In the order the system lists them; this program among them.
    virtual QList<RunningProgram> runningPrograms() const = 0;
    // A shortcut of the desktop's own on this key with exactly these modifiers (GlobalHotKeys' bits): "input"
    // when it switches the keyboard language on the space bar, an empty text for any other; nothing when the
    // desktop uses no such shortcut.
    virtual std::optional<QString> systemShortcut(quint32 keysym, quint32 modifiers) const = 0;
};

} // namespace corvella
