#pragma once

#include "domain/mac/mac_settings.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace corvella {

class HostChannel;
class ProviderScope;

// What the desktop settings panes share: the host's settings as last answered (none until the first answer),
// read when the pane opens and whenever the app comes back to the front, changed only through the host. A
// control never moves on its own: a change is sent, then the settings are read again and the control shows
// what the host answered, also when the host ignored the change.
class MacSettingsController : public QObject
{
    Q_OBJECT

public:
    explicit MacSettingsController(QObject *parent = nullptr);

    // Starts the pane: the resume re-read and the first read.
    void attachTo(ProviderScope &scope, HostChannel &shell);

    const std::optional<MacSettings> &settings() const { return m_settings; }
    bool loaded() const { return m_settings.has_value(); }
    // The permission action that runs ("mic", "meeting"), empty when none.
    QString busy() const { return m_busy; }
    HostChannel *shell() const;

    // Asks for the host's settings; a null answer, or one that arrives after the pane closed, changes nothing.
    // A failure of the call passes on.
    QCoro::Task<> read();
    // Sends one change ("key", "on", and "app" and "value" when given), then reads again.
    QCoro::Task<> write(QString key, bool on, std::optional<QString> app, std::optional<QString> value);
    // Runs one permission action with its row marked busy; the mark is cleared and the settings read again
    // also when the action fails, before the failure passes on.
    QCoro::Task<> run(QString kind, std::function<QCoro::Task<>()> action);

    // The same, started from a control: a failure is logged rather than lost, the pane keeps what it shows.
    void readSoon();
    void writeSoon(const QString &key, bool on, std::optional<QString> app, std::optional<QString> value);
    void runSoon(const QString &kind, std::function<QCoro::Task<>()> action);
    // Sends a call whose answer nothing waits for.
    void send(const QString &method, const QVariant &argument);

signals:
    void settingsChanged();
    void busyChanged();

private:
    void setBusy(const QString &kind);

    QPointer<HostChannel> m_shell;
    std::optional<MacSettings> m_settings;
    QString m_busy;
};

// Starts a task from a control and logs its failure under the given tag.
void runMacSettingsTask(QObject *owner, QCoro::Task<> task, const QString &what);

} // namespace corvella
