#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace corvella {

// The key combination that starts and ends a take where the dictation key cannot be watched. Kept in the
// form the settings have always stored (a key code and a modifier mask, "49:6144"), so that stored values and
// the ids of key clashes keep their meaning; the key code is the one the shared settings use, which the table
// here maps to this desktop's keys.
struct DictationShortcut
{
    static constexpr quint32 command = 0x100;
    static constexpr quint32 shift = 0x200;
    static constexpr quint32 option = 0x800;
    static constexpr quint32 control = 0x1000;
    static constexpr quint32 escapeKeyCode = 53;

    quint32 keyCode = 49;
    quint32 modifiers = control | option;

    // Ctrl+Alt+Space.
    static DictationShortcut standard() { return {}; }
    // "49:6144", "controlOptionSpace", "controlOptionD"; none for anything else.
    static std::optional<DictationShortcut> fromStored(const QString &stored);
    // The shortcut of keys pressed together: a key with Control or Alt held (Shift and Super may join them).
    static std::optional<DictationShortcut> fromKeys(quint32 keysym, bool control, bool alt, bool shift, bool super);
    // The key code of a keysym of this desktop, none for a key the table does not know.
    static std::optional<quint32> keyCodeForKeysym(quint32 keysym);

    QString stored() const;
    // "Ctrl+Alt+Space"; a key without a name shows as "#" and its code.
    QString symbol() const;
    // The key's keysym on this desktop; none for a code the table does not know.
    std::optional<quint32> keysym() const;
    // The modifiers as the desktop's hot keys name them.
    quint32 desktopModifiers() const;

    bool operator==(const DictationShortcut &) const = default;
};

} // namespace corvella
