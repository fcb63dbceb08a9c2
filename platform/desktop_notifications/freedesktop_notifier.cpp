#include "desktop_notifications/freedesktop_notifier.h"

#include "logging/log.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace corvella {

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");
// The server's own default time before a notice goes away.
constexpr int kServerDefaultTimeout = -1;

} // namespace

FreedesktopNotifier::FreedesktopNotifier(QString applicationName, QDBusConnection bus, QObject *parent)
    : QObject(parent)
    , m_applicationName(std::move(applicationName))
    , m_bus(std::move(bus))
{
}

QVariantList FreedesktopNotifier::notifyArguments(uint replacesId, const QString &title, const QString &body,
                                                  std::optional<int> percent) const
{
    QVariantMap hints;
    if (percent)
        hints.insert(QStringLiteral("value"), qBound(0, *percent, 100));
    // The body is plain text: markup-capable servers would otherwise read "<" in it as a tag.
    QString plainBody = body;
    plainBody.replace(QLatin1Char('&'), QLatin1String("&amp;")).replace(QLatin1Char('<'), QLatin1String("&lt;"));
    return {m_applicationName, replacesId, QString(), title, plainBody, QStringList(), hints, kServerDefaultTimeout};
}

void FreedesktopNotifier::show(const QString &key, const QString &title, const QString &body, std::optional<int> percent)
{
    Slot &slot = m_slots[key];
    slot.closeWhenKnown = false;
    if (slot.pending) {
        // The id of the notice is not known yet; only the newest content is worth sending once it is.
        slot.queued = notifyArguments(0, title, body, percent);
        return;
    }
    send(key, notifyArguments(slot.id, title, body, percent));
}

void FreedesktopNotifier::close(const QString &key)
{
    auto found = m_slots.find(key);
    if (found == m_slots.end())
        return;
    if (found->pending) {
        found->queued.reset();
        found->closeWhenKnown = true;
        return;
    }
    if (found->id != 0 && m_bus.isConnected()) {
        QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("CloseNotification"));
        call << found->id;
        m_bus.asyncCall(call);
    }
    m_slots.erase(found);
}

void FreedesktopNotifier::send(const QString &key, QVariantList arguments)
{
    if (!m_bus.isConnected()) {
        logFailureOnce(QStringLiteral("no session bus"));
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Notify"));
    call.setArguments(arguments);
    m_slots[key].pending = true;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, key](QDBusPendingCallWatcher *finished) {
        finished->deleteLater();
        const QDBusPendingReply<uint> reply = *finished;
        auto found = m_slots.find(key);
        if (found == m_slots.end())
            return;
        found->pending = false;
        if (reply.isError())
            logFailureOnce(reply.error().name());
        else
            found->id = reply.value();
        if (found->closeWhenKnown) {
            close(key);
        } else if (found->queued) {
            QVariantList next = *std::exchange(found->queued, std::nullopt);
            next[1] = found->id;
            send(key, std::move(next));
        }
    });
}

void FreedesktopNotifier::logFailureOnce(const QString &why)
{
    if (std::exchange(m_failureLogged, true))
        return;
    logLine(QStringLiteral("Notifications"), QStringLiteral("desktop notices are not shown: ") + why);
}

} // namespace corvella
