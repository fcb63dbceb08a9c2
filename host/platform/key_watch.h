#pragma once

#include <QObject>

namespace corvella {

// Watches the keyboard of the whole desktop, listening only (keys still reach the focused program), for the
// few keys dictation answers to: the dictation key going down and up, Esc, and the re-paste chord Ctrl+Alt+V.
// Every other key is reported only as "some other key", without its code.
class KeyWatch : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~KeyWatch() override = default;

    // Starts watching with the key of this keysym as the dictation key; false where it cannot be watched (no
    // such key on the keyboard, or a desktop that does not let a program watch keys).
    virtual bool start(quint32 dictationKeysym) = 0;
    // Whether start would succeed with this key, asked without watching anything.
    virtual bool canWatchKey(quint32 dictationKeysym) const = 0;
    virtual void stop() = 0;
    virtual bool watching() const = 0;

Q_SIGNALS:
    void dictationKeyChanged(bool down);
    void escapePressed();
    void repastePressed();
    void otherKeyPressed();
};

} // namespace corvella
