#pragma once

#include "features/shell/commands/shell_command_target.h"

#include <QPointer>

namespace corvella {

class ProviderScope;
class RequestCounter;
class Router;
class ShellNeighbours;
class ShellScreenModel;
class ShellScreenState;
class SideNavLayout;
class SidePages;
class RecordingStateNotifier;

// What the shell's commands do in the app: the record button's flow and the recorder's finish, the router,
// the side pages and the sidebar, the notes screen's requests, the palette and the note maps. Every provider
// is read when it is made.
class ShellScreenCommands final : public ShellCommandTarget
{
public:
    ShellScreenCommands(ProviderScope &scope, ShellScreenModel &model, ShellScreenState &state);

    RecordingStatus recordingStatus() const override;
    void recordTap() override;
    void finishRecording() override;
    int currentBranch() const override;
    bool notesShowTodo() const override;
    bool sidePageOpen() const override;
    void addTodo() override;
    void showQuickNote() override;
    void push(const QString &location) override;
    void showPalette() override;
    bool closeSidePages() override;
    void back() override;
    void switchTab(int branch) override;
    void requestNotesView(bool todo) override;
    double windowWidth() const override;
    void toggleSidebar() override;
    void showAllNotesMap() override;
    void sendMapCommand(const QString &id) override;
    void quit() override;

private:
    QPointer<ProviderScope> m_scope;
    QPointer<ShellScreenModel> m_model;
    QPointer<ShellScreenState> m_state;
    QPointer<Router> m_router;
    QPointer<SidePages> m_sidePages;
    QPointer<SideNavLayout> m_sideNav;
    QPointer<RecordingStateNotifier> m_recording;
    QPointer<RequestCounter> m_finishRequest;
    QPointer<ShellNeighbours> m_neighbours;
};

} // namespace corvella
