// The push nudge's cadence: the clock that starts it, the 2-day and 7-day gaps, the limit of three, a stored
// time that does not parse, and reset.
#include "domain/settings/first_run/notification_nudge_store.h"

#include "await_task.h"
#include "boxes/box_store.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using namespace corvella;

namespace {

// The 381 milliseconds make a lost fraction show up. As text this instant is
// 2025-03-07T09:15:02.381Z, the stamp most rows of shouldPrompt_data store.
const QDateTime kStart(QDate(2025, 3, 7), QTime(9, 15, 2, 381), QTimeZone::utc());

// The order of the members matters: boxes takes its path from folder, and the store's clock
// captures this to read now, so a test moves time by assigning f.now. Destruction runs in reverse,
// so the store and the boxes are gone before folder removes its directory.
struct Fixture
{
    QTemporaryDir folder;
    BoxStore boxes{folder.path()};
    QDateTime now = kStart;
    NotificationNudgeStore store{boxes, [this] { return now; }};

    // Goes through the BoxStore that the store under test uses, so a test can plant values before
    // a call and inspect them after it.
    Box *box() { return awaitTask(boxes.openBox(QString::fromLatin1(NotificationNudgeStore::boxName))); }
    void put(const char *key, const QJsonValue &value) { awaitTask(box()->put(QString::fromLatin1(key), value)); }
    // Empty when the key isn't there, which resetStartsOver checks for. Tests that dereference the
    // result at once rely on the key having been written by then.
    std::optional<QJsonValue> get(const char *key) { return box()->get(QString::fromLatin1(key)); }
};

} // namespace

class TestNotificationNudgeStore : public QObject
{
    Q_OBJECT
private slots:
    void shouldPrompt_data();
    void shouldPrompt();
    void firstDueCheckStartsTheClock();
    void markPromptedCountsAndStamps();
    void resetStartsOver();
    void timestampText_data();
    void timestampText();
};

void TestNotificationNudgeStore::shouldPrompt_data()
{
    QTest::addColumn<QJsonValue>("count");
    QTest::addColumn<QString>("lastPrompted");
    QTest::addColumn<qint64>("secondsLater");
    QTest::addColumn<bool>("expected");

    const QString stamp = QStringLiteral("2025-03-07T09:15:02.381Z");
    const qint64 day = 24 * 60 * 60;
    // 86400 + 82800 = 169200 seconds, one hour short of the 172800 that make 2 days.
    QTest::newRow("1 d 23 h after the clock started") << QJsonValue() << stamp << (day + 23 * 60 * 60) << false;
    QTest::newRow("2 d after the clock started") << QJsonValue() << stamp << 2 * day << true;
    QTest::newRow("2 d at count 0 written") << QJsonValue(0) << stamp << 2 * day << true;
    // The 2 days that were enough at count 0 no longer are: from the first nudge on, the gap is 7
    // days.
    QTest::newRow("2 d after the first nudge") << QJsonValue(1) << stamp << 2 * day << false;
    QTest::newRow("6 d 23 h after the first nudge") << QJsonValue(1) << stamp << (7 * day - 3600) << false;
    QTest::newRow("7 d after the first nudge") << QJsonValue(1) << stamp << 7 * day << true;
    QTest::newRow("7 d after the second nudge") << QJsonValue(2) << stamp << 7 * day << true;
    // 60 days is far past either gap, so it is the count of three that says no here.
    QTest::newRow("third nudge shown") << QJsonValue(3) << stamp << 60 * day << false;
    // This stamp lies 250 microseconds after kStart, so a check exactly 2 days after kStart is due
    // only if the digits beyond milliseconds don't count.
    QTest::newRow("six fractional digits") << QJsonValue(0) << QStringLiteral("2025-03-07T09:15:02.381250Z") << 2 * day << true;
    QTest::newRow("unparseable date") << QJsonValue(0) << QStringLiteral("last tuesday") << 60 * day << false;
    // Without a zone the instant is ambiguous, so the text counts as unparseable instead of being
    // read as UTC or local time.
    QTest::newRow("a time without its zone") << QJsonValue(0) << QStringLiteral("2025-03-07T09:15:02.381") << 60 * day << false;
}

void TestNotificationNudgeStore::shouldPrompt()
{
    QFETCH(QJsonValue, count);
    QFETCH(QString, lastPrompted);
    QFETCH(qint64, secondsLater);
    QFETCH(bool, expected);

    Fixture f;
    // A null count leaves the key unwritten, which is a different case from a written 0.
    if (!count.isNull())
        f.put(NotificationNudgeStore::countKey, count);
    f.put(NotificationNudgeStore::lastPromptedKey, lastPrompted);
    f.now = kStart.addSecs(secondsLater);

    QCOMPARE(awaitTask(f.store.shouldPrompt()), expected);
    // Asking never moves a running clock.
    QCOMPARE(f.get(NotificationNudgeStore::lastPromptedKey)->toString(), lastPrompted);
}

void TestNotificationNudgeStore::firstDueCheckStartsTheClock()
{
    Fixture f;

    // With no stamp stored, the check answers no and writes the current time as the stamp, so this
    // question has a side effect.
    QVERIFY(!awaitTask(f.store.shouldPrompt()));
    QCOMPARE(f.get(NotificationNudgeStore::lastPromptedKey)->toString(), QStringLiteral("2025-03-07T09:15:02.381Z"));

    f.now = kStart.addDays(2);
    QVERIFY(awaitTask(f.store.shouldPrompt()));
}

void TestNotificationNudgeStore::markPromptedCountsAndStamps()
{
    Fixture f;
    f.put(NotificationNudgeStore::countKey, 1);
    // 7 March plus 9 days is the 16 March expected in the new stamp.
    f.now = kStart.addDays(9);

    awaitTask(f.store.markPrompted());

    QCOMPARE(f.get(NotificationNudgeStore::countKey)->toInt(), 2);
    QCOMPARE(f.get(NotificationNudgeStore::lastPromptedKey)->toString(), QStringLiteral("2025-03-16T09:15:02.381Z"));
    // The next nudge waits 7 days from this one.
    f.now = kStart.addDays(15);
    // The stamp is at day 9, so day 15 is 6 days on and day 16 completes the 7.
    QVERIFY(!awaitTask(f.store.shouldPrompt()));
    f.now = kStart.addDays(16);
    QVERIFY(awaitTask(f.store.shouldPrompt()));
}

void TestNotificationNudgeStore::resetStartsOver()
{
    // GIVEN a store that has nudged three times
    Fixture f;
    f.put(NotificationNudgeStore::countKey, 3);
    // This stamp is 65 days before kStart. If reset cleared the count but kept the stamp, the
    // first check after it would prompt at once.
    f.put(NotificationNudgeStore::lastPromptedKey, QStringLiteral("2025-01-01T00:00:00.000Z"));

    // WHEN the permission was found on
    awaitTask(f.store.reset());

    // THEN nothing is kept, and the next due check only starts a new clock
    QVERIFY(!f.get(NotificationNudgeStore::countKey));
    QVERIFY(!f.get(NotificationNudgeStore::lastPromptedKey));
    QVERIFY(!awaitTask(f.store.shouldPrompt()));
    f.now = kStart.addDays(2);
    QVERIFY(awaitTask(f.store.shouldPrompt()));
}

void TestNotificationNudgeStore::timestampText_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("expected");

    QTest::newRow("milliseconds") << kStart << QStringLiteral("2025-03-07T09:15:02.381Z");
    QTest::newRow("whole second") << QDateTime(QDate(2025, 3, 7), QTime(9, 15, 2), QTimeZone::utc())
                                  << QStringLiteral("2025-03-07T09:15:02.000Z");
    // 11:15:02.005 at two hours ahead of UTC is 09:15:02.005Z, and the 5 milliseconds are padded
    // to three digits.
    QTest::newRow("a local time is written in UTC")
        << QDateTime(QDate(2025, 3, 7), QTime(11, 15, 2, 5), QTimeZone(2 * 3600)) << QStringLiteral("2025-03-07T09:15:02.005Z");
}

void TestNotificationNudgeStore::timestampText()
{
    QFETCH(QDateTime, time);
    QFETCH(QString, expected);

    QCOMPARE(nudgeTimestampText(time), expected);
    // Reading the text back must give the same instant to the millisecond, whatever zone the time
    // was first given in.
    QCOMPARE(parseNudgeTimestamp(expected), std::optional<QDateTime>(time.toUTC()));
}

QTEST_GUILESS_MAIN(TestNotificationNudgeStore)
#include "tst_notification_nudge_store.moc"
