#include "core/push/listener_set.h"

#include <QObject>

namespace corvella {

ListenerSet::~ListenerSet()
{
    cancelAll();
}

bool ListenerSet::attach(const QString &key, const std::function<QMetaObject::Connection()> &subscribe)
{
    if (m_connections.contains(key))
        return false;
    m_connections.insert(key, subscribe());
    return true;
}

void ListenerSet::cancelAll()
{
    // Emptied first, so that a handler running now cannot see a half-cancelled set.
    const QHash<QString, QMetaObject::Connection> taken = std::exchange(m_connections, {});
    for (const QMetaObject::Connection &connection : taken)
        QObject::disconnect(connection);
}

} // namespace corvella
