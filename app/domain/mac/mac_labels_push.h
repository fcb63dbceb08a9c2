#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace corvella {

class HostChannel;

// Keeps the host's texts ("labels" on "corvella/mac_shell") in the app's language: sends them once started,
// again when the app's language changes or the sidebar is collapsed or expanded, and only when some text differs
// from the last ones sent (their "|" join), so the host does not rebuild its menus for nothing. A send is not
// waited for; a host that does not answer it is logged, not retried.
class MacLabelsPush : public QObject
{
    Q_OBJECT
public:
    explicit MacLabelsPush(HostChannel &channel, QObject *parent = nullptr);

    // Sends the texts for the first time, and follows the app's language from then on.
    void start();
    void setSidebarCollapsed(bool collapsed);
    bool sidebarCollapsed() const { return m_sidebarCollapsed; }

private:
    void sendIfChanged();

    QPointer<HostChannel> m_channel;
    bool m_started = false;
    bool m_sidebarCollapsed = false;
    // The join of the last texts sent; empty before the first.
    QString m_lastJoined;
};

} // namespace corvella
