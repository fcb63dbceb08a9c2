#pragma once

#include "connectivity/connectivity_source.h"

#include <QObject>
#include <QPointer>

#include <optional>

namespace corvella {

// The platform's connectivity as a stream of bools: first whether the first check found a connection of any
// kind but none, then the same test for every change the platform reports.
class ConnectivityNotifier : public QObject
{
    Q_OBJECT
public:
    explicit ConnectivityNotifier(ConnectivitySource &source, QObject *parent = nullptr);

    // The latest value, or none before the platform has answered.
    std::optional<bool> latest() const { return m_latest; }

signals:
    void reported(bool connected);

private:
    QCoro::Task<void> firstCheck();
    void take(bool connected);

    QPointer<ConnectivitySource> m_source;
    std::optional<bool> m_latest;
    bool m_changeSeen = false;
};

} // namespace corvella
