#pragma once

#include "host/tray/popover_palette.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>

namespace corvella {

class MacShell;
class PopoverShell;

// What the tray's panel shows and does, from the shell's present fields: the signed-out, idle and recording
// states, every row's text and whether it shows, and each control's action with its close-or-stay rule (a
// control that closes asks for it first, through closeRequested). The view lays it out.
class MenuBarViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString state READ state NOTIFY changed)
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY changed)
    Q_PROPERTY(bool paused READ paused NOTIFY changed)
    Q_PROPERTY(bool showDictate READ showDictate NOTIFY changed)
    Q_PROPERTY(bool dictationOn READ dictationOn NOTIFY changed)
    Q_PROPERTY(bool showDictationOptions READ showDictationOptions NOTIFY changed)
    Q_PROPERTY(bool copies READ copies NOTIFY changed)
    Q_PROPERTY(bool handsFree READ handsFree NOTIFY changed)
    Q_PROPERTY(QVariantList keyChoices READ keyChoices NOTIFY changed)
    Q_PROPERTY(QVariantList recent READ recent NOTIFY changed)
    Q_PROPERTY(bool meetingPromptsOn READ meetingPromptsOn NOTIFY changed)
    Q_PROPERTY(bool meetingAutoStopOn READ meetingAutoStopOn NOTIFY changed)
    Q_PROPERTY(bool opensAtLogin READ opensAtLogin NOTIFY changed)
    Q_PROPERTY(bool showBarSwitch READ showBarSwitch NOTIFY changed)
    Q_PROPERTY(corvella::PopoverPalette palette READ palette NOTIFY paletteChanged)

public:
    // Neither is owned.
    MenuBarViewModel(MacShell &shell, PopoverShell &actions, QObject *parent = nullptr);

    // "signedOut", "idle" or "recording".
    QString state() const;
    // Every text the view shows, by name ("caption", "record", "dictateTrailing", "keyTitle", "openHint", …).
    QVariantMap texts() const;
    bool paused() const;
    bool showDictate() const;
    bool dictationOn() const;
    bool showDictationOptions() const;
    bool copies() const;
    bool handsFree() const;
    // The key menu's entries: [{text, key}].
    QVariantList keyChoices() const;
    // [{id, title, when}], in the order the app sent them.
    QVariantList recent() const;
    bool meetingPromptsOn() const;
    bool meetingAutoStopOn() const;
    bool opensAtLogin() const;
    bool showBarSwitch() const;
    PopoverPalette palette() const;

    Q_INVOKABLE void record();
    Q_INVOKABLE void toggleDictation();
    Q_INVOKABLE void chooseKey(const QString &key);
    Q_INVOKABLE void setHandsFree(bool on);
    Q_INVOKABLE void changeShortcut();
    Q_INVOKABLE void quickNote();
    Q_INVOKABLE void openNote(const QString &id);
    Q_INVOKABLE void toggleMeetingPrompts();
    Q_INVOKABLE void toggleMeetingAutoStop();
    Q_INVOKABLE void toggleOpenAtLogin();
    Q_INVOKABLE void open();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void pauseOrResume();
    Q_INVOKABLE void showWindow();
    Q_INVOKABLE void toggleBar();
    Q_INVOKABLE void quit();

signals:
    void changed();
    void paletteChanged();
    // The control closes the panel before it acts.
    void closeRequested();

private:
    QString keyName() const;
    // A switch that stays open shows its new state at once, even where the shell announced none.
    void afterSwitch();

    QPointer<MacShell> m_shell;
    PopoverShell &m_actions;
};

} // namespace corvella
