#pragma once

#include <QString>
#include <QVariant>

namespace corvella {

// What dictation needs of the shell: the channel to the app, the app's texts and what the app reports of
// itself, and the stored dictation settings.
class DictationShell
{
public:
    virtual ~DictationShell() = default;
    // Without waiting; dropped while the app has not attached.
    virtual void send(const QString &method, const QVariant &argument) = 0;
    // The app's label for the key, else the English default.
    virtual QString text(const QString &key, const QString &english) const = 0;
    virtual bool signedIn() const = 0;
    // The app's recording: "idle" when nothing records.
    virtual QString recordingStatus() const = 0;
    // The stored dictation key's name ("rightOption" when none is stored).
    virtual QString dictationKey() const = 0;
    // Whether the user chose to start and end takes with two presses instead of holding the key.
    virtual bool handsFree() const = 0;
    // Whether the user turned dictation on.
    virtual bool dictationOn() const = 0;
    // The stored shortcut ("49:6144"); empty when none is stored.
    virtual QString dictationShortcut() const = 0;
    virtual void setDictationShortcut(const QString &stored) = 0;
};

} // namespace corvella
