#pragma once

#include "core/recording_strip/recording_state.h"

#include <QString>

namespace corvella {

// What a command may do, given by the shell; tests write the calls down.
class ShellCommandTarget
{
public:
    virtual ~ShellCommandTarget() = default;

    virtual RecordingStatus recordingStatus() const = 0;
    // The guarded start of a recording (the record button's tap).
    virtual void recordTap() = 0;
    // Asks the recorder to finish the running recording.
    virtual void finishRecording() = 0;
    virtual int currentBranch() const = 0;
    // The notes screen shows the to-do list.
    virtual bool notesShowTodo() const = 0;
    virtual bool sidePageOpen() const = 0;
    // Asks the notes screen, while it shows the to-do list, to start a new to-do.
    virtual void addTodo() = 0;
    virtual void showQuickNote() = 0;
    virtual void push(const QString &location) = 0;
    // Opens the command palette; its entries come back through the dispatcher.
    virtual void showPalette() = 0;
    // Closes every side page; false when one refused to close.
    virtual bool closeSidePages() = 0;
    // Pops the top route of the root navigator when it allows it.
    virtual void back() = 0;
    virtual void switchTab(int branch) = 0;
    // Asks the notes branch to open on all notes (todo false) or on the to-do list (todo true).
    virtual void requestNotesView(bool todo) = 0;
    virtual double windowWidth() const = 0;
    virtual void toggleSidebar() = 0;
    virtual void showAllNotesMap() = 0;
    // Hands a map command to the open note maps.
    virtual void sendMapCommand(const QString &id) = 0;
    // Closes the app's window, which quits as closing the last window by hand does.
    virtual void quit() = 0;
};

} // namespace corvella
