#pragma once

#include "core/errors/network_verdict.h"
#include "core/network/triage_timer.h"

#include <QColor>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>

namespace corvella {

class OfflineBannerCollapsedNotifier;

// Makes the banner's one-shot timers; tests pass timers that run on a fake clock.
using BannerTimerFactory = std::function<std::unique_ptr<TriageTimer>()>;
BannerTimerFactory eventLoopBannerTimers();

// The state of one connectivity banner: which card shows (offline, blocked or "Back online"), when it
// shows, when it folds itself away, and the folded flag it shares with the app bar's offline icon.
class ConnectivityBannerController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool showingOffline READ showingOffline NOTIFY changed)
    Q_PROPERTY(bool showingBlocked READ showingBlocked NOTIFY changed)
    Q_PROPERTY(bool showingBackOnline READ showingBackOnline NOTIFY changed)
    Q_PROPERTY(bool expanded READ expanded NOTIFY changed)
    Q_PROPERTY(bool visible READ visible NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString body READ body NOTIFY changed)
    Q_PROPERTY(QString spokenLabel READ spokenLabel NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    // "check", "vpn_lock" or "cloud_off".
    Q_PROPERTY(QString icon READ icon NOTIFY changed)

public:
    static constexpr std::chrono::milliseconds kShowDelay{1200};
    static constexpr std::chrono::milliseconds kAutoCollapse{5000};
    static constexpr std::chrono::milliseconds kBackOnlineHide{2000};

    // initial is the status present when the banner is built: it starts nothing.
    ConnectivityBannerController(OfflineBannerCollapsedNotifier &collapsed, NetworkStatus initial,
        BannerTimerFactory timers = eventLoopBannerTimers(), QObject *parent = nullptr);
    ~ConnectivityBannerController() override;

    bool showingOffline() const { return m_showingOffline; }
    bool showingBlocked() const { return m_showingBlocked; }
    bool showingBackOnline() const { return m_showingBackOnline; }
    bool expanded() const;
    bool visible() const { return expanded() || m_showingBackOnline; }

    QString title() const;
    QString body() const;
    QString spokenLabel() const;
    QColor accent() const;
    QString icon() const;

    // A new network status; only a value that differs from the previous one does anything.
    void setStatus(NetworkStatus status);
    // The card's close mark: folds the card at once, and the pending auto-collapse no longer fires.
    Q_INVOKABLE void dismiss();

signals:
    void changed();

private:
    void setFlags(bool offline, bool blocked, bool backOnline);
    void setCollapsed(bool collapsed);
    void startAutoCollapse();
    void collapsedChanged();

    QPointer<OfflineBannerCollapsedNotifier> m_collapsed;
    NetworkStatus m_status;
    bool m_lastCollapsed = false;
    bool m_showingOffline = false;
    bool m_showingBlocked = false;
    bool m_showingBackOnline = false;
    std::unique_ptr<TriageTimer> m_showDelay;
    std::unique_ptr<TriageTimer> m_autoCollapse;
    std::unique_ptr<TriageTimer> m_backOnlineHide;
};

} // namespace corvella
