#pragma once

#include "features/dictation/qml/dictation_status.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariant>
#include <QVariantList>

#include <QCoroTask>

#include <optional>

namespace corvella {

class HostChannel;
class MacDictationSignals;
class ProviderScope;

// The dictation page at "/dictation": what the host's settings say of system-wide dictation (the status
// strip and the key clashes), the switch and the microphone test. The host's settings are never stored:
// they are read when the page starts, when the app comes back to the front, when the host reports a
// change of the switch or of the clashes, and after every change made here.
class DictationScreenModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The host's settings as last read, and what the strip and the clash card make of them.
    Q_PROPERTY(bool hasStatus READ hasStatus NOTIFY statusChanged)
    Q_PROPERTY(bool allowed READ allowed NOTIFY statusChanged)
    Q_PROPERTY(bool dictationOn READ dictationOn NOTIFY statusChanged)
    Q_PROPERTY(int stripDot READ stripDot NOTIFY statusChanged)
    Q_PROPERTY(QString stripTitle READ stripTitle NOTIFY statusChanged)
    Q_PROPERTY(QString stripButton READ stripButton NOTIFY statusChanged)
    // "micName · far voices muted" (without an empty name); empty when none is shown.
    Q_PROPERTY(QString secondLine READ secondLine NOTIFY statusChanged)
    Q_PROPERTY(bool showMicTest READ showMicTest NOTIFY statusChanged)
    Q_PROPERTY(bool showSwitch READ showSwitch NOTIFY statusChanged)
    Q_PROPERTY(bool showClashCard READ showClashCard NOTIFY statusChanged)
    // One map per finding, clashes before notes: {title, body, icon ("open", "kept", "note"), kept,
    // buttons: [{action, label, look, key}]}.
    Q_PROPERTY(QVariantList clashRows READ clashRows NOTIFY statusChanged)
    Q_PROPERTY(bool switching READ switching NOTIFY switchingChanged)
    // The running microphone test's level, undefined when none runs.
    Q_PROPERTY(QVariant micLevel READ micLevel NOTIFY micLevelChanged)

public:
    explicit DictationScreenModel(QObject *parent = nullptr);
    ~DictationScreenModel() override;

    void classBegin() override {}
    void componentComplete() override;
    // Used by componentComplete with the item's scope and the process's host channel, and by tests.
    void attachTo(ProviderScope &scope, HostChannel &shell);

    bool hasStatus() const { return m_status.has_value(); }
    bool allowed() const { return m_status && m_status->dictationAllowed; }
    bool dictationOn() const { return m_status && m_status->dictationOn; }
    int stripDot() const;
    QString stripTitle() const;
    QString stripButton() const;
    QString secondLine() const;
    bool showMicTest() const;
    bool showSwitch() const { return allowed(); }
    bool showClashCard() const { return allowed() && !m_status->clashes.isEmpty(); }
    QVariantList clashRows() const;
    bool switching() const { return m_switching; }
    QVariant micLevel() const;

    // Asks the host for its settings; a null answer or a failure keeps what is shown.
    Q_INVOKABLE void read();
    // The switch: one change at a time, the switch disabled until the host has answered and been re-read.
    Q_INVOKABLE void setOn(bool on);
    // The strip's button: the host's privacy pane its line names.
    Q_INVOKABLE void openPrivacy();
    // "Test mic" starts the host's test, "Listening…" stops it.
    Q_INVOKABLE void toggleMicTest();
    // A clash row's button: its action and, for "useKey", the key to switch to.
    Q_INVOKABLE void clashAction(int row, const QString &action, const QString &key);

    QCoro::Task<> readNow();
    QCoro::Task<> switchTo(bool on);

signals:
    void statusChanged();
    void switchingChanged();
    void micLevelChanged();

private:
    QList<DictationClash> orderedClashes() const;
    QCoro::Task<> useKey(QString key);
    QCoro::Task<> sendClashAction(DictationClash clash, QString action);
    void send(const QString &method, const QVariant &argument);
    void openDictationSettings();

    QPointer<ProviderScope> m_scope;
    QPointer<HostChannel> m_shell;
    QPointer<MacDictationSignals> m_signals;
    std::optional<DictationStatus> m_status;
    bool m_switching = false;
};

} // namespace corvella
