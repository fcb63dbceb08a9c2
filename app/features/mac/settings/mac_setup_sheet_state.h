#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>

#include <QCoroTask>

#include <functional>

namespace corvella {

class AppConfigNotifier;
class HostChannel;
class ProviderScope;

// The first-run set-up sheet's rows: what the host program says is in place (the microphone, meeting audio,
// dictation, opening at login) and the action running now. The host is asked when the sheet opens and when
// the app comes back to the front; each action is followed by another asking, which shows its outcome.
class MacSetupSheetState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString mic READ mic NOTIFY changed)
    Q_PROPERTY(bool meetingAudio READ meetingAudio NOTIFY changed)
    Q_PROPERTY(bool dictation READ dictation NOTIFY changed)
    Q_PROPERTY(bool openAtLogin READ openAtLogin NOTIFY changed)
    // The action that runs: "mic", "meeting", "dictation", "login", or empty.
    Q_PROPERTY(QString busy READ busy NOTIFY changed)
    // Whether the dictation row is offered: the remote configuration's desktop-dictation switch.
    Q_PROPERTY(bool dictationOffered READ dictationOffered NOTIFY changed)

public:
    explicit MacSetupSheetState(QObject *parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;
    // Used by componentComplete with the item's scope and the process's host channel, and by tests.
    void attachTo(ProviderScope &scope, HostChannel &shell);
    // The dictation row follows the remote configuration's desktop-dictation switch.
    void followDictationSwitch(AppConfigNotifier &config);

    QString mic() const { return m_mic; }
    bool meetingAudio() const { return m_meetingAudio; }
    bool dictation() const { return m_dictation; }
    bool openAtLogin() const { return m_openAtLogin; }
    QString busy() const { return m_busy; }
    bool dictationOffered() const { return m_dictationOffered; }

    Q_INVOKABLE void allowMic();
    Q_INVOKABLE void allowMeetingAudio();
    Q_INVOKABLE void turnOnDictation();
    Q_INVOKABLE void setOpenAtLogin(bool on);

    // Asks the host what is in place; a null answer, or one after the sheet closed, changes nothing.
    QCoro::Task<> refresh();
    // Runs one action with its row marked busy; the mark is cleared and the host asked again also when the
    // action fails, before the failure passes on.
    QCoro::Task<> run(QString kind, std::function<QCoro::Task<>()> action);

signals:
    void changed();

private:
    void runSoon(const QString &kind, std::function<QCoro::Task<>()> action);
    void setBusy(const QString &kind);
    QCoro::Task<> send(QString method, QVariant argument);

    QPointer<HostChannel> m_shell;
    QString m_mic = QStringLiteral("undetermined");
    bool m_meetingAudio = false;
    bool m_dictation = false;
    bool m_openAtLogin = false;
    QString m_busy;
    bool m_dictationOffered = false;
};

} // namespace corvella
