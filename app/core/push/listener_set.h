#pragma once

#include <QHash>
#include <QMetaObject>
#include <QString>

#include <functional>

namespace corvella {

// The push service's subscriptions by key ("token", "opened", "foreground"): each key at most once.
class ListenerSet
{
public:
    ~ListenerSet();

    // Makes the subscription through subscribe unless the key already has one; true when it was made.
    bool attach(const QString &key, const std::function<QMetaObject::Connection()> &subscribe);
    // Takes every subscription out, then ends each one.
    void cancelAll();

    bool contains(const QString &key) const { return m_connections.contains(key); }
    int size() const { return int(m_connections.size()); }

private:
    QHash<QString, QMetaObject::Connection> m_connections;
};

} // namespace corvella
