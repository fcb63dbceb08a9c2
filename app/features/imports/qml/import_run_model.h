#pragma once

#include "features/imports/qml/audio_import_watch.h"

#include <QTimer>

namespace corvella {

// A running or failed import as its views show it: the status line, the progress estimate (refreshed each
// second while it runs), and the recovery sheet's texts and choices. Every action starts its call without
// waiting.
class ImportRunModel : public AudioImportWatch
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool running READ running NOTIFY changed)
    // 0 preparing, 1 uploading, 2 transcribing.
    Q_PROPERTY(int stepIndex READ stepIndex NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(bool completed READ completed NOTIFY changed)
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY changed)
    // 0 to 1, or -1 while the progress is unknown.
    Q_PROPERTY(double fraction READ fraction NOTIFY changed)
    Q_PROPERTY(QString etaLabel READ etaLabel NOTIFY changed)
    Q_PROPERTY(bool hasRecovery READ hasRecovery NOTIFY changed)
    Q_PROPERTY(bool canRetry READ canRetry NOTIFY changed)
    Q_PROPERTY(QString sheetTitle READ sheetTitle NOTIFY changed)
    Q_PROPERTY(QString sheetBody READ sheetBody NOTIFY changed)

public:
    explicit ImportRunModel(QObject *parent = nullptr);
    ~ImportRunModel() override;

    bool running() const;
    int stepIndex() const;
    bool failed() const { return m_state.step == AudioImportStep::error; }
    bool completed() const { return m_state.step == AudioImportStep::completed; }
    QString statusMessage() const { return m_state.statusMessage; }
    double fraction() const;
    QString etaLabel() const;
    bool hasRecovery() const { return m_state.recovery.has_value(); }
    bool canRetry() const { return m_notifier && m_notifier->canRetryImport(); }
    QString sheetTitle() const;
    QString sheetBody() const;

    // Runs the chosen file with the output language and style of the panel.
    Q_INVOKABLE void start(const QString &language = QString(), const QString &styleId = QString());
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void resume();
    Q_INVOKABLE void skip();

protected:
    void stateTaken() override;

private:
    QTimer m_tick;
};

} // namespace corvella
