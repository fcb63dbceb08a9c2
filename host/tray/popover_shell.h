#pragma once

#include <QString>

namespace corvella {

// What the tray's panel does through the shell beyond reading its fields: the dictation hint and switches,
// the meeting and login switches and the recording bar's switch. Each answers or acts on the shell's present
// state; the panel reads the resulting fields afterwards.
class PopoverShell
{
public:
    virtual ~PopoverShell() = default;
    // The short instruction beside the dictation switch while it is on ("hold Right Alt").
    virtual QString dictationHint() const = 0;
    // Whether takes go by the shortcut and their text is copied, and the shortcut's name ("Ctrl+Alt+Space").
    virtual bool dictationCopies() const = 0;
    virtual QString shortcutSymbol() const = 0;
    virtual void turnOnDictation() = 0;
    virtual void turnOffDictation() = 0;
    // "fn", "rightOption" or "leftOption".
    virtual void setDictationKey(const QString &key) = 0;
    virtual void setDictationHandsFree(bool on) = 0;
    virtual void toggleMeetingPrompts() = 0;
    virtual void toggleMeetingAutoStop() = 0;
    virtual void toggleOpenAtLogin() = 0;
    // Hides or shows the recording bar of the running recording.
    virtual void flipPillHidden() = 0;
    // The watch started again when the user wants dictation, the app allows it and it is not running.
    virtual void dictationSecondChance() = 0;
};

} // namespace corvella
