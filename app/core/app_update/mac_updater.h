#pragma once

#include "core/app_update/app_updater.h"
#include "core/app_update/mac_updater_phase.h"

#include <QObject>
#include <QPointer>

namespace corvella {

class HostChannel;

// The app's half of "corvella/updates": what the host says of its updater ("info"), a background check
// ("fetch"), an install or the updater's own check ("update"), and the phase the host reports. A host that does
// not answer leaves the updater not running, so an update means opening the download page.
class MacUpdater : public QObject, public AppUpdater
{
    Q_OBJECT
public:
    explicit MacUpdater(HostChannel &appEnd, QObject *parent = nullptr);

    bool running() const override { return m_running; }
    bool ready() const override { return m_phase == MacUpdaterPhase::ready; }
    bool storeBuild() const { return m_store; }
    MacUpdaterPhase phase() const { return m_phase; }

    // Installs the handler of the host's "phase" (once) and asks "info". A host without a handler, or a platform
    // error, keeps the flags and the phase; other failures reach the caller.
    QCoro::Task<> init();
    // A background check when the updater runs; failures are ignored.
    QCoro::Task<> fetch();
    // Whether the host's updater answered; false when it does not run or the call fails.
    QCoro::Task<bool> update() override;

signals:
    void phaseChanged();
    void flagsChanged();

private:
    void setPhase(MacUpdaterPhase phase);

    QPointer<HostChannel> m_end;
    bool m_handlerInstalled = false;
    bool m_running = false;
    bool m_store = false;
    MacUpdaterPhase m_phase = MacUpdaterPhase::idle;
};

} // namespace corvella
