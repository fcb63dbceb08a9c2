#pragma once

#include "host/dictation/dictation_shortcut.h"
#include "host/dictation/key_clash.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace corvella {

class DesktopFacts;

// What other software on this computer may want the dictation key or shortcut: the programs it knows by name
// and the desktop's own shortcuts. Holds nothing; every answer is worked out from the facts it is given.
class KeyClashCheck
{
public:
    enum class Style { fnDictation, otherDictation, remapper, launcher };

    struct KnownApp
    {
        QString name;
        // Exact identifiers, and beginnings of identifiers (on this desktop: executable names).
        QStringList ids;
        QStringList prefixes;
        Style style = Style::launcher;
        // The desktop entries that start it, tried in order; none for a program that is not started that way.
        QStringList desktopEntries;
    };

    struct Found
    {
        const KnownApp *row = nullptr;
        std::optional<QString> id;
    };

    // What the check looks at besides the desktop.
    struct Situation
    {
        // Takes go by the shortcut (and their text is copied); else by the held key.
        bool copies = false;
        // "fn", "rightOption" or "leftOption".
        QString key;
        DictationShortcut shortcut;
        // Another program already holds the shortcut.
        bool taken = false;
        // This program's own identifier, which is never a clash.
        std::optional<QString> ownId;
    };

    static const QList<KnownApp> &known();
    // The row of this name; none for a name the table does not hold.
    static const KnownApp *knownApp(const QString &name);
    // The running programs the table knows, each row once, in the order the desktop lists them.
    static QList<Found> runningKnownApps(const DesktopFacts &facts, const std::optional<QString> &ownId);
    // "input" where the desktop switches the keyboard language with it, an empty text for another of its
    // shortcuts, nothing when the desktop does not use it.
    static std::optional<QString> systemShortcut(const DictationShortcut &shortcut, const DesktopFacts &facts);
    static QList<KeyClash> run(const Situation &situation, const DesktopFacts &facts);

private:
    static QList<KeyClash> shortcutClashes(const Situation &situation, const DesktopFacts &facts,
                                           const QList<Found> &running);
    static QList<KeyClash> keyClashes(const Situation &situation, const QList<Found> &running);
};

} // namespace corvella
