#include "features/shell/commands/shell_command_dispatcher.h"

namespace corvella {

namespace {

const QString kMapPrefix = QStringLiteral("map.");
constexpr int kNotesBranch = 1;

} // namespace

ShellCommandDispatcher::ShellCommandDispatcher(ShellCommandActions actions, QObject *parent)
    : QObject(parent)
    , m_actions(std::move(actions))
{
}

void ShellCommandDispatcher::afterSidePagesClose(const std::function<void()> &command)
{
    // A side page with unsaved work may refuse; the command then stops so that nothing is lost behind it.
    if (m_actions.closeSidePages())
        command();
}

void ShellCommandDispatcher::run(const QString &id)
{
    // The order matters: the map of all notes is opened here rather than broadcast to the open maps, and
    // every other map command goes to the maps even when none is open.
    if (id == QLatin1String("map.allNotes")) {
        m_actions.showAllNotesMap();
        return;
    }
    if (id.startsWith(kMapPrefix)) {
        m_actions.sendMapCommand(id);
        return;
    }

    if (id == QLatin1String("record")) {
        // The same key starts and finishes: a running, paused or stopping recording is asked to finish.
        if (m_actions.recordingStatus() == RecordingStatus::idle)
            m_actions.recordTap();
        else
            m_actions.finishRecording();
    } else if (id == QLatin1String("quickNote")) {
        if (m_actions.currentBranch() == kNotesBranch && m_actions.notesShowTodo() && !m_actions.sidePageOpen())
            m_actions.addTodo();
        else
            m_actions.showQuickNote();
    } else if (id == QLatin1String("search")) {
        m_actions.push(QStringLiteral("/search"));
    } else if (id == QLatin1String("palette")) {
        m_actions.showPalette();
    } else if (id == QLatin1String("translate")) {
        afterSidePagesClose([this] { m_actions.push(QStringLiteral("/translate")); });
    } else if (id == QLatin1String("settings")) {
        afterSidePagesClose([this] { m_actions.push(QStringLiteral("/settings")); });
    } else if (id == QLatin1String("dictationSettings")) {
        afterSidePagesClose([this] { m_actions.push(QStringLiteral("/settings/mac-dictation")); });
    } else if (id == QLatin1String("back")) {
        m_actions.back();
    } else if (id == QLatin1String("home")) {
        afterSidePagesClose([this] { m_actions.switchTab(0); });
    } else if (id == QLatin1String("notes")) {
        afterSidePagesClose([this] {
            m_actions.requestNotesView(false);
            m_actions.switchTab(kNotesBranch);
        });
    } else if (id == QLatin1String("todo")) {
        afterSidePagesClose([this] {
            m_actions.requestNotesView(true);
            m_actions.switchTab(kNotesBranch);
        });
    } else if (id == QLatin1String("askAi")) {
        afterSidePagesClose([this] { m_actions.switchTab(2); });
    } else if (id == QLatin1String("toggleSidebar")) {
        // Below this width the sidebar is always a rail, so there is nothing to fold.
        if (m_actions.windowWidth() >= kToggleSidebarMinWidth)
            m_actions.toggleSidebar();
    }
}

} // namespace corvella
