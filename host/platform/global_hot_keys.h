#pragma once

#include <QObject>

namespace corvella {

// Key combinations that reach this program whichever program has the focus. Each is registered under an id:
// the dictation shortcut, Esc while a take runs, the recording bar's combination.
class GlobalHotKeys : public QObject
{
    Q_OBJECT

public:
    enum Id : int { dictationShortcut = 1, escape = 2, recordingBar = 4 };
    // The desktop's modifier bits of a combination.
    static constexpr quint32 shiftMask = 0x1;
    static constexpr quint32 controlMask = 0x4;
    static constexpr quint32 altMask = 0x8;
    static constexpr quint32 superMask = 0x40;

    using QObject::QObject;
    ~GlobalHotKeys() override = default;

    // False when another program holds the combination, or the keyboard has no such key; an id registered
    // already is replaced.
    virtual bool add(int id, quint32 keysym, quint32 modifiers) = 0;
    virtual void remove(int id) = 0;
    virtual bool has(int id) const = 0;

Q_SIGNALS:
    void pressed(int id);
};

} // namespace corvella
