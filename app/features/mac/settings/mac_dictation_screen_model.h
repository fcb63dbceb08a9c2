#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariantList>

#include <QCoroTask>

namespace corvella {

class HostChannel;
class MacSettingsController;
class ProviderScope;

// The Dictation pane at "/settings/mac-dictation": system-wide dictation on or off, how it starts (a recorded
// shortcut for a host that may only copy the text, a held key for one that types it), hands-free, the key
// clashes, the output choice and the permissions dictation needs. Until the host's first answer the pane
// shows the copy-only form with every control disabled.
class MacDictationScreenModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // What the host's settings say, as the rows show it.
    Q_PROPERTY(bool loaded READ loaded NOTIFY settingsChanged)
    Q_PROPERTY(bool copyOnly READ copyOnly NOTIFY settingsChanged)
    Q_PROPERTY(bool dictationOn READ dictationOn NOTIFY settingsChanged)
    Q_PROPERTY(QString shortcut READ shortcut NOTIFY settingsChanged)
    Q_PROPERTY(bool showUseDefault READ showUseDefault NOTIFY settingsChanged)
    Q_PROPERTY(QString dictationKey READ dictationKey NOTIFY settingsChanged)
    Q_PROPERTY(bool handsFree READ handsFree NOTIFY settingsChanged)
    Q_PROPERTY(QString mic READ mic NOTIFY settingsChanged)
    Q_PROPERTY(bool inputMonitoring READ inputMonitoring NOTIFY settingsChanged)
    Q_PROPERTY(bool postEvents READ postEvents NOTIFY settingsChanged)
    // One map per finding: {title, body, icon, kept, keptText, buttons: [{action, label, look, key}]}.
    Q_PROPERTY(QVariantList clashRows READ clashRows NOTIFY settingsChanged)
    // What runs now: the switch's call, a shortcut recording, a privacy pane opening.
    Q_PROPERTY(bool switching READ switching NOTIFY marksChanged)
    Q_PROPERTY(bool recording READ recording NOTIFY marksChanged)
    Q_PROPERTY(QString shortcutError READ shortcutError NOTIFY marksChanged)
    Q_PROPERTY(QString opening READ opening NOTIFY marksChanged)

public:
    explicit MacDictationScreenModel(QObject *parent = nullptr);
    ~MacDictationScreenModel() override;

    void classBegin() override {}
    void componentComplete() override;
    // Used by componentComplete with the item's scope and the process's host channel, and by tests.
    void attachTo(ProviderScope &scope, HostChannel &shell);

    bool loaded() const;
    bool copyOnly() const;
    bool dictationOn() const;
    QString shortcut() const;
    bool showUseDefault() const;
    QString dictationKey() const;
    bool handsFree() const;
    QString mic() const;
    bool inputMonitoring() const;
    bool postEvents() const;
    QVariantList clashRows() const;
    bool switching() const { return m_switching; }
    bool recording() const { return m_recording; }
    QString shortcutError() const { return m_shortcutError; }
    QString opening() const { return m_opening; }

    Q_INVOKABLE void setOn(bool on);
    Q_INVOKABLE void recordShortcut();
    // The cancel button: the host answers the pending recording with nothing, which ends it.
    Q_INVOKABLE void cancelShortcut();
    Q_INVOKABLE void useDefaultShortcut();
    Q_INVOKABLE void pickKey(const QString &key);
    Q_INVOKABLE void setHandsFree(bool on);
    // The Microphone row's button: the privacy pane when refused, else the system's question.
    Q_INVOKABLE void micAction();
    Q_INVOKABLE void openPrivacy(const QString &pane);
    Q_INVOKABLE void clashAction(int row, const QString &action, const QString &key);
    Q_INVOKABLE void back();

    // The steps behind the controls; a failure passes on once the pane's own mark is reset.
    QCoro::Task<> switchTo(bool on);
    QCoro::Task<> recordNow();
    QCoro::Task<> openPrivacyNow(QString pane);

    MacSettingsController &controller() const { return *m_controller; }

signals:
    void settingsChanged();
    void marksChanged();

private:
    QCoro::Task<> requestMicNow();
    QCoro::Task<> clashNow(int row, QString action);
    void setMarks(bool switching, bool recording, const QString &opening);

    QPointer<ProviderScope> m_scope;
    MacSettingsController *m_controller = nullptr;
    bool m_switching = false;
    bool m_recording = false;
    QString m_shortcutError;
    QString m_opening;
};

} // namespace corvella
