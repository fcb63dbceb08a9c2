/*
 * Turns requests into notices on a DesktopNotifier and listens to it for taps and closings, with
 * the request id as decimal text for the notice key. Each weekly request lives in m_weekly with
 * its own timer: scheduleWeekly works out the first moment, and arm then waits, shows and works
 * out the next. show records the payload in m_shownPayloads, where noticeActionInvoked looks it up
 * until noticeClosed or cancel drops it.
 */
#include "core/local_notifications/desktop_local_notification_plugin.h"

#include "core/local_notifications/weekly_time.h"

#include <algorithm>
#include <chrono>

namespace corvella {

namespace {

QString keyOf(int id)
{
    return QString::number(id);
}

// A timer fires at most this far ahead; a longer wait is taken in steps, so that a clock moved meanwhile (a
// sleeping computer, a new time zone) is caught at the next step.
constexpr qint64 kLongestWaitMs = 60LL * 60 * 1000;

} // namespace

DesktopLocalNotificationPlugin::DesktopLocalNotificationPlugin(DesktopNotifier &notifier, QObject *parent)
    : QObject(parent)
    , m_notifier(notifier)
    , m_now([] { return QDateTime::currentDateTime(); })
    , m_zone(QTimeZone::systemTimeZone())
{
    m_notifier.setListener(this);
}

DesktopLocalNotificationPlugin::~DesktopLocalNotificationPlugin()
{
    // The notifier outlives the plugin, so it must not keep pointing at a listener that is gone.
    m_notifier.setListener(nullptr);
}

void DesktopLocalNotificationPlugin::defineCategory(const QString &category, QList<DesktopNoticeAction> actions)
{
    m_categories.insert(category, std::move(actions));
}

void DesktopLocalNotificationPlugin::setClock(Clock now, QTimeZone zone)
{
    m_now = std::move(now);
    m_zone = std::move(zone);
}

void DesktopLocalNotificationPlugin::show(const LocalNotificationRequest &request)
{
    DesktopNotice notice;
    notice.title = request.title;
    notice.body = request.body;
    notice.clickable = true;
    notice.category = request.category;
    // Looked up at each showing, so a weekly request picks up a later defineCategory; an undefined
    // category gives no buttons.
    notice.actions = m_categories.value(request.category);
    m_shownPayloads.insert(request.id, request.payload);
    m_notifier.showNotice(keyOf(request.id), notice);
}

void DesktopLocalNotificationPlugin::scheduleWeekly(const LocalNotificationRequest &request, WeeklyTime when)
{
    auto weekly = std::make_shared<Weekly>();
    weekly->request = request;
    weekly->when = when;
    weekly->timer = std::make_unique<QTimer>();
    weekly->timer->setSingleShot(true);
    const int id = request.id;
    connect(weekly->timer.get(), &QTimer::timeout, this, [this, id] { arm(id); });
    // An entry with the same id is replaced, and its timer goes with it, so the old schedule
    // stops.
    m_weekly.insert(id, weekly);
    weekly->next = nextWeeklyTime(m_now(), when, m_zone);
    arm(id);
}

void DesktopLocalNotificationPlugin::arm(int id)
{
    const std::shared_ptr<Weekly> weekly = m_weekly.value(id);
    if (!weekly)
        return;
    const QDateTime now = m_now();
    // A timeout may be just one step of a long wait: 150 minutes are waited as 60, 60 and 30, and
    // only the last finds the time due. The next time is counted from now, so several weeks slept
    // through give one notice.
    if (weekly->next.isValid() && weekly->next <= now) {
        show(weekly->request);
        weekly->next = nextWeeklyTime(now, weekly->when, m_zone);
    }
    // A weekday outside 1 to 7 has no next time; the entry stays among the pending requests but
    // its timer is not started.
    if (!weekly->next.isValid())
        return;
    const qint64 wait = std::clamp<qint64>(now.msecsTo(weekly->next), 0, kLongestWaitMs);
    weekly->timer->start(std::chrono::milliseconds(wait));
}

QDateTime DesktopLocalNotificationPlugin::nextShowing(int id) const
{
    const std::shared_ptr<Weekly> weekly = m_weekly.value(id);
    return weekly ? weekly->next : QDateTime();
}

QList<LocalNotificationRequest> DesktopLocalNotificationPlugin::pendingRequests() const
{
    QList<LocalNotificationRequest> pending;
    for (const auto &weekly : m_weekly)
        pending << weekly->request;
    std::sort(pending.begin(), pending.end(), [](const auto &a, const auto &b) { return a.id < b.id; });
    return pending;
}

void DesktopLocalNotificationPlugin::cancel(int id)
{
    m_weekly.remove(id);
    m_shownPayloads.remove(id);
    m_notifier.close(keyOf(id));
}

void DesktopLocalNotificationPlugin::cancelAll()
{
    // The ids are copied first because cancel removes from both hashes. An id both shown and
    // scheduled comes up twice.
    QList<int> ids = m_weekly.keys();
    ids += m_shownPayloads.keys();
    for (int id : ids)
        cancel(id);
}

void DesktopLocalNotificationPlugin::noticeActionInvoked(const QString &key, const QString &actionId)
{
    bool numeric = false;
    const int id = key.toInt(&numeric);
    // toInt gives 0 for a key that is not a number, which would otherwise pass for the id 0.
    if (!numeric || !m_shownPayloads.contains(id))
        return;
    const QString payload = m_shownPayloads.value(id);
    if (m_tapped)
        m_tapped(payload, actionId == u"default" ? QString() : actionId);
}

void DesktopLocalNotificationPlugin::noticeClosed(const QString &key)
{
    m_shownPayloads.remove(key.toInt());
}

} // namespace corvella
