/*
 * Passes shell commands on to the objects that carry them out. The constructor reads most of them
 * from the scope once and keeps weak pointers, while the notes requests are read through the scope
 * at the time of the call. Because the pointers can become null, a command whose object is gone
 * does nothing and a query gives a neutral answer such as idle, 0 or false. What only the view can
 * do, opening the palette or closing the window, goes out as a signal of the model.
 */
#include "features/shell/screen/qml/shell_screen_commands.h"

#include "core/recording_strip/recording_state.h"
#include "core/router/app_router.h"
#include "core/side_pages/side_nav_layout.h"
#include "core/side_pages/side_pages.h"
#include "domain/notes/state/notes_view_requests.h"
#include "features/shell/screen/qml/shell_screen_model.h"
#include "features/shell/screen/shell_screen_state.h"
#include "features/shell/screen/shell_seams.h"
#include "features/shell/side_nav/side_nav_seams.h"
#include "host_channels/host_channels.h"
#include "providers/provider_scope.h"
#include "router/router.h"

#include <QCoreApplication>

namespace corvella {

ShellScreenCommands::ShellScreenCommands(ProviderScope &scope, ShellScreenModel &model, ShellScreenState &state)
    : m_scope(&scope)
    , m_model(&model)
    , m_state(&state)
    , m_router(&scope.read(appRouterProvider).router())
    , m_sidePages(&scope.read(openSidePagesProvider))
    , m_sideNav(&scope.read(sideNavLayoutProvider))
    , m_recording(&scope.read(recordingStateProvider))
    , m_finishRequest(&scope.read(finishRecordingRequestProvider))
    , m_neighbours(&scope.read(shellNeighboursProvider))
{
}

RecordingStatus ShellScreenCommands::recordingStatus() const
{
    return m_recording ? m_recording->state().status : RecordingStatus::idle;
}

void ShellScreenCommands::recordTap()
{
    if (m_state)
        m_state->recordTap();
}

void ShellScreenCommands::finishRecording()
{
    // Nothing is finished here: the counter's change is what listeners react to, and
    // ShellScreenModel relays it as finishRequested.
    if (m_finishRequest)
        m_finishRequest->bump();
}

int ShellScreenCommands::currentBranch() const
{
    return m_model ? m_model->currentBranch() : 0;
}

bool ShellScreenCommands::notesShowTodo() const
{
    // Read afresh on each call, so the answer follows the notes view as it is now.
    return m_scope && m_scope->read(notesViewProvider).todo();
}

bool ShellScreenCommands::sidePageOpen() const
{
    return m_sidePages && !m_sidePages->open().isEmpty();
}

void ShellScreenCommands::addTodo()
{
    if (m_scope)
        m_scope->read(addTodoRequestProvider).bump();
}

void ShellScreenCommands::showQuickNote()
{
    if (m_scope)
        m_scope->read(quickNoteSheetRequestProvider).bump();
}

void ShellScreenCommands::push(const QString &location)
{
    if (m_router)
        m_router->push(location);
}

void ShellScreenCommands::showPalette()
{
    if (m_model)
        emit m_model->paletteRequested();
}

bool ShellScreenCommands::closeSidePages()
{
    // When the side pages object is gone there is nothing to close and the answer is true;
    // otherwise the answer is that of closeAll.
    return !m_sidePages || m_sidePages->closeAll();
}

void ShellScreenCommands::back()
{
    if (m_state)
        m_state->back();
}

void ShellScreenCommands::switchTab(int branch)
{
    if (m_state)
        m_state->switchTab(branch);
}

void ShellScreenCommands::requestNotesView(bool todo)
{
    // The record's first field stays empty, so the request carries nothing but the choice between
    // to-dos and notes.
    if (m_scope)
        m_scope->read(notesViewRequestProvider).request(NotesViewRecord{std::nullopt, todo});
}

double ShellScreenCommands::windowWidth() const
{
    // A width of 0 stands for a model that is gone, which callers can't tell from a window not yet
    // measured.
    return m_model ? m_model->windowWidth() : 0.0;
}

void ShellScreenCommands::toggleSidebar()
{
    if (m_sideNav)
        m_sideNav->toggle();
}

void ShellScreenCommands::showAllNotesMap()
{
    if (m_neighbours)
        m_neighbours->showAllNotesMap();
}

void ShellScreenCommands::sendMapCommand(const QString &id)
{
    if (m_neighbours)
        m_neighbours->sendMapCommand(id);
}

void ShellScreenCommands::quit()
{
    // With the host program running, closing the window only hides it: a quit is the host's, which asks the
    // app first (a recording, uploads) and then ends the process.
    if (HostChannels::process().hostEndOpen(HostChannels::shell)) {
        // The return keeps the two ways out apart: without it the view would be asked to close its
        // window as well.
        QCoreApplication::quit();
        return;
    }
    if (m_model)
        emit m_model->quitRequested();
}

} // namespace corvella
