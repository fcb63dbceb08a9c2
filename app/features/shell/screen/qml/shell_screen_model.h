#pragma once

#include "features/shell/screen/shell_screen_state.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QUrl>
#include <QVariantList>

#include <memory>

namespace corvella {

class ProviderScope;
class ShellAppServices;
class ShellCommandDispatcher;
class ShellScreenCommands;

// The shell's state for its views, joined to the app's providers: the recorder's expansion, what the bottom
// bar and the sidebar show, the slots other areas fill, the window's shortcuts, and every listener and
// lifecycle step of the shell. Made by ShellScreen; its parts live as long as it does.
class ShellScreenModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(corvella::ShellScreenState *state READ state CONSTANT)
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY windowWidthChanged)
    Q_PROPERTY(int currentBranch READ currentBranch NOTIFY changed)
    Q_PROPERTY(bool communityTab READ communityTab NOTIFY changed)
    Q_PROPERTY(bool sheetOpen READ sheetOpen NOTIFY changed)
    Q_PROPERTY(bool fold READ fold NOTIFY changed)
    Q_PROPERTY(QString place READ place NOTIFY changed)
    Q_PROPERTY(QVariantList bottomBarItems READ bottomBarItems NOTIFY changed)
    Q_PROPERTY(QVariantList shortcuts READ shortcuts NOTIFY shortcutsChanged)
    // The window's menus, File, Edit and View: each {title, items: [{title, shortcut, command}]}.
    Q_PROPERTY(QVariantList menus READ menus NOTIFY menusChanged)
    Q_PROPERTY(QUrl recordButton READ recordButton NOTIFY slotsChanged)
    Q_PROPERTY(QUrl recordSlot READ recordSlot NOTIFY slotsChanged)
    Q_PROPERTY(QUrl recorderPanel READ recorderPanel NOTIFY slotsChanged)
    Q_PROPERTY(QUrl dock READ dock NOTIFY slotsChanged)
    Q_PROPERTY(QUrl recordFlowHost READ recordFlowHost NOTIFY slotsChanged)
    Q_PROPERTY(int elapsedSeconds READ elapsedSeconds NOTIFY recordingChanged)

public:
    explicit ShellScreenModel(QObject *parent = nullptr);
    ~ShellScreenModel() override;

    void classBegin() override {}
    void componentComplete() override;

    ShellScreenState *state() const { return m_state; }
    double windowWidth() const;
    void setWindowWidth(double width);
    int currentBranch() const;
    bool communityTab() const;
    bool sheetOpen() const;
    bool fold() const;
    QString place() const;
    QVariantList bottomBarItems() const;
    QVariantList shortcuts() const;
    QVariantList menus() const;
    QUrl recordButton() const;
    QUrl recordSlot() const;
    QUrl recorderPanel() const;
    QUrl dock() const;
    QUrl recordFlowHost() const;
    int elapsedSeconds() const;

    // A command id from the shortcuts, the palette or a view.
    Q_INVOKABLE void runCommand(const QString &id);
    // After the shell's first frame.
    Q_INVOKABLE void firstFrameShown();
    // Asks the recorder to finish the running recording; the stand-in panel carries it out itself.
    Q_INVOKABLE void finishRecordingNow();

signals:
    void windowWidthChanged();
    void changed();
    void slotsChanged();
    void shortcutsChanged();
    void menusChanged();
    // The recording's status or its whole seconds changed (not its level, which changes many times a second).
    void recordingChanged();
    // The "palette" command: the view opens the command palette, whose entries come back to runCommand.
    void paletteRequested();
    // Something asked the recorder to finish the running recording.
    void finishRequested();
    // The "quit" command without a host program: the view closes its window, the same way out as closing it
    // by hand.
    void quitRequested();

private:
    void attach(ProviderScope &scope);
    void listen(ProviderScope &scope);

    struct Sources;
    std::unique_ptr<Sources> m_sources;
    std::unique_ptr<ShellAppServices> m_services;
    std::unique_ptr<ShellScreenCommands> m_commandTarget;
    ShellScreenState *m_state = nullptr;
    ShellCommandDispatcher *m_commands = nullptr;
    bool m_firstFrameShown = false;
    RecordingStatus m_lastStatus = RecordingStatus::idle;
    int m_lastElapsed = 0;
};

} // namespace corvella
