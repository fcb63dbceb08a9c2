#include "features/shell/commands/shell_command_dispatcher.h"

namespace corvella {

namespace {

const QString kMapPrefix = QStringLiteral("map.");
constexpr int kNotesBranch = 1;

} // namespace

ShellCommandDispatcher::ShellCommandDispatcher(ShellCommandTarget &target, QObject *parent)
    : QObject(parent)
    , m_target(target)
{
}

void ShellCommandDispatcher::afterSidePagesClose(const std::function<void()> &command)
{
    // A side page with unsaved work may refuse; the command then stops so that nothing is lost behind it.
    if (m_target.closeSidePages())
        command();
}

void ShellCommandDispatcher::run(const QString &id)
{
    // The order matters: the map of all notes is opened here rather than broadcast to the open maps, and
    // every other map command goes to the maps even when none is open.
    if (id == QLatin1String("map.allNotes")) {
        m_target.showAllNotesMap();
        return;
    }
    if (id.startsWith(kMapPrefix)) {
        m_target.sendMapCommand(id);
        return;
    }

    if (id == QLatin1String("record")) {
        // The same key starts and finishes: a running, paused or stopping recording is asked to finish.
        if (m_target.recordingStatus() == RecordingStatus::idle)
            m_target.recordTap();
        else
            m_target.finishRecording();
    } else if (id == QLatin1String("quickNote")) {
        if (m_target.currentBranch() == kNotesBranch && m_target.notesShowTodo() && !m_target.sidePageOpen())
            m_target.addTodo();
        else
            m_target.showQuickNote();
    } else if (id == QLatin1String("search")) {
        m_target.push(QStringLiteral("/search"));
    } else if (id == QLatin1String("palette")) {
        m_target.showPalette();
    } else if (id == QLatin1String("translate")) {
        afterSidePagesClose([this] { m_target.push(QStringLiteral("/translate")); });
    } else if (id == QLatin1String("settings")) {
        afterSidePagesClose([this] { m_target.push(QStringLiteral("/settings")); });
    } else if (id == QLatin1String("dictationSettings")) {
        afterSidePagesClose([this] { m_target.push(QStringLiteral("/settings/mac-dictation")); });
    } else if (id == QLatin1String("back")) {
        m_target.back();
    } else if (id == QLatin1String("home")) {
        afterSidePagesClose([this] { m_target.switchTab(0); });
    } else if (id == QLatin1String("notes")) {
        afterSidePagesClose([this] {
            m_target.requestNotesView(false);
            m_target.switchTab(kNotesBranch);
        });
    } else if (id == QLatin1String("todo")) {
        afterSidePagesClose([this] {
            m_target.requestNotesView(true);
            m_target.switchTab(kNotesBranch);
        });
    } else if (id == QLatin1String("askAi")) {
        afterSidePagesClose([this] { m_target.switchTab(2); });
    } else if (id == QLatin1String("quit")) {
        // Nothing is asked first: quitting is closing the window, whose own path keeps a recording and
        // uploads safe.
        m_target.quit();
    } else if (id == QLatin1String("toggleSidebar")) {
        // Below this width the sidebar is always a rail, so there is nothing to fold.
        if (m_target.windowWidth() >= kToggleSidebarMinWidth)
            m_target.toggleSidebar();
    }
}

} // namespace corvella
