#pragma once

#include "core/recording_strip/recording_state.h"

#include <QObject>
#include <QString>

#include <functional>

namespace corvella {

// What a command may do, given by the shell. Every member is set by the shell; tests record the calls.
struct ShellCommandActions
{
    std::function<RecordingStatus()> recordingStatus;
    // The guarded start of a recording (the record button's tap).
    std::function<void()> recordTap;
    // Asks the recorder to finish the running recording.
    std::function<void()> finishRecording;
    std::function<int()> currentBranch;
    // The notes screen shows the to-do list.
    std::function<bool()> notesShowTodo;
    std::function<bool()> sidePageOpen;
    // Asks the notes screen, while it shows the to-do list, to start a new to-do.
    std::function<void()> addTodo;
    std::function<void()> showQuickNote;
    std::function<void(const QString &location)> push;
    // Opens the command palette; its entries come back through the dispatcher.
    std::function<void()> showPalette;
    // Closes every side page; false when one refused to close.
    std::function<bool()> closeSidePages;
    // Pops the top route of the root navigator when it allows it.
    std::function<void()> back;
    std::function<void(int branch)> switchTab;
    // Asks the notes branch to open on all notes (todo false) or on the to-do list (todo true).
    std::function<void(bool todo)> requestNotesView;
    std::function<double()> windowWidth;
    std::function<void()> toggleSidebar;
    std::function<void()> showAllNotesMap;
    // Hands a map command to the open note maps.
    std::function<void(const QString &id)> sendMapCommand;
};

// Carries out the commands of the host's menu, the command palette and the window's shortcuts, all given as
// short ids. Lives as long as the shell: a command that arrives after the shell has gone reaches nothing.
class ShellCommandDispatcher : public QObject
{
    Q_OBJECT
public:
    // The full sidebar can fold from this window width on.
    static constexpr double kToggleSidebarMinWidth = 905;

    explicit ShellCommandDispatcher(ShellCommandActions actions, QObject *parent = nullptr);

    // An id the dispatcher does not know does nothing, without a message.
    Q_INVOKABLE void run(const QString &id);

private:
    // Runs the command once every side page has closed; nothing when one refuses.
    void afterSidePagesClose(const std::function<void()> &command);

    ShellCommandActions m_actions;
};

} // namespace corvella
