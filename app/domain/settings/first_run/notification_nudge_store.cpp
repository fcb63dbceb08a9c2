/*
 * Decides when the notification nudge is due from two values in a box: how many prompts were made
 * and when the clock last started. shouldPrompt() compares the time since then with a gap that
 * depends on the count, and markPrompted() raises the count and restarts the clock. reset()
 * removes both values. Times pass through the two text functions at the end, which write and read
 * UTC.
 */
#include "domain/settings/first_run/notification_nudge_store.h"

#include "boxes/box_store.h"
#include "core/errors/error_helpers.h"
#include "core/providers/platform_providers.h"
#include "logging/log.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <exception>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("PushNudge");

// 172800 seconds, used while the count is 0; the later gap is 604800 seconds.
constexpr qint64 kFirstGapSeconds = 2 * 24 * 60 * 60;
constexpr qint64 kLaterGapSeconds = 7 * 24 * 60 * 60;
constexpr int kMostPrompts = 3;

// Call it only inside a catch block, since it takes its text from the exception being handled.
void logFailure(const QString &operation)
{
    logLine(kTag, operation + QStringLiteral(" failed: ") + safeErrorText(std::current_exception()));
}

} // namespace

NotificationNudgeStore::NotificationNudgeStore(BoxStore &boxes, Clock now)
    : m_boxes(boxes)
    , m_now(std::move(now))
{
}

QDateTime NotificationNudgeStore::now() const
{
    return m_now ? m_now() : QDateTime::currentDateTimeUtc();
}

QCoro::Task<Box *> NotificationNudgeStore::open()
{
    auto opening = m_boxes.openBox(QString::fromLatin1(boxName));
    co_return co_await std::move(opening);
}

QCoro::Task<bool> NotificationNudgeStore::shouldPrompt()
{
    try {
        auto opening = open();
        Box *box = co_await std::move(opening);
        // A missing count, or one that is not a whole number, reads as 0.
        const int count = box->get(QString::fromLatin1(countKey)).value_or(QJsonValue(0)).toInt();
        if (count >= kMostPrompts)
            co_return false;
        const std::optional<QJsonValue> stored = box->get(QString::fromLatin1(lastPromptedKey));
        if (!stored || stored->isNull()) {
            // The first time the nudge is due only starts the clock.
            auto writing = box->put(QString::fromLatin1(lastPromptedKey), nudgeTimestampText(now()));
            co_await std::move(writing);
            co_return false;
        }
        // Text that cannot be parsed answers false and is left in the box.
        const std::optional<QDateTime> last = parseNudgeTimestamp(stored->toString());
        if (!last)
            co_return false;
        // With count 0 and a clock started on 1 March at 09:00, the answer turns true on 3 March
        // at 09:00; with count 1 it would be 8 March. A stored time in the future gives a negative
        // wait and so false.
        const qint64 waited = last->secsTo(now());
        co_return waited >= (count == 0 ? kFirstGapSeconds : kLaterGapSeconds);
    } catch (...) {
        logFailure(QStringLiteral("shouldPrompt"));
        co_return false;
    }
}

// Each call uses up one of the three prompts. The count is written before the time, so if the
// second write fails the prompt still counts, with the old time kept.
QCoro::Task<void> NotificationNudgeStore::markPrompted()
{
    try {
        auto opening = open();
        Box *box = co_await std::move(opening);
        const int count = box->get(QString::fromLatin1(countKey)).value_or(QJsonValue(0)).toInt();
        auto counting = box->put(QString::fromLatin1(countKey), count + 1);
        co_await std::move(counting);
        auto stamping = box->put(QString::fromLatin1(lastPromptedKey), nudgeTimestampText(now()));
        co_await std::move(stamping);
    } catch (...) {
        logFailure(QStringLiteral("markPrompted"));
    }
}

// With both values gone, the next shouldPrompt() starts a new clock and the 2-day gap applies
// again.
QCoro::Task<void> NotificationNudgeStore::reset()
{
    try {
        auto opening = open();
        Box *box = co_await std::move(opening);
        auto removingCount = box->remove(QString::fromLatin1(countKey));
        co_await std::move(removingCount);
        auto removingClock = box->remove(QString::fromLatin1(lastPromptedKey));
        co_await std::move(removingClock);
    } catch (...) {
        logFailure(QStringLiteral("reset"));
    }
}

const Provider<NotificationNudgeStore> notificationNudgeStoreProvider{"notificationNudgeStoreProvider", [](ProviderScope &scope) {
    return std::make_unique<NotificationNudgeStore>(scope.read(boxStoreProvider));
}};

// Converted to UTC first so that the appended "Z" holds for any input zone: 11:15 at UTC+2 becomes
// 09:15.
QString nudgeTimestampText(const QDateTime &time)
{
    // QDateTime keeps milliseconds, so three fractional digits are always enough here.
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
}

std::optional<QDateTime> parseNudgeTimestamp(const QString &text)
{
    // Requires the closing "Z", so text with an offset such as "+02:00" is refused; the fraction
    // may be absent or have one to six digits.
    static const QRegularExpression shape(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})T(\\d{2}:\\d{2}:\\d{2})(?:\\.(\\d{1,6}))?Z$"));
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date = QDate::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd"));
    const QTime clock = QTime::fromString(match.captured(2), QStringLiteral("HH:mm:ss"));
    // The pattern checks digits only, so month 13 or hour 25 gets this far and is refused here.
    if (!date.isValid() || !clock.isValid())
        return std::nullopt;
    QDateTime time(date, clock, QTimeZone::utc());
    const QString fraction = match.captured(3);
    // Padded on the right, then cut to milliseconds: "5" becomes 500 and "381250" becomes 381.
    if (!fraction.isEmpty())
        time = time.addMSecs(fraction.leftJustified(3, QLatin1Char('0')).left(3).toInt());
    return time;
}

} // namespace corvella
