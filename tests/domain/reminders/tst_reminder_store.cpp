// The stored reminders: reading a reminder's map, the per-user keys, the legacy keys the first user takes
// over, damaged lists, and a write that fails.
#include "domain/reminders/reminder_store.h"

#include "await_task.h"
#include "boxes/box_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

// A store over a real box in a temporary folder. The current user is looked up through the
// callback each time, so changing user switches accounts without a new store. put writes straight
// to the box, past the store, to plant old or damaged data.
struct StoreFixture
{
    QTemporaryDir folder;
    BoxStore boxes{folder.path()};
    std::optional<QString> user = QStringLiteral("u1");
    ReminderStore store{boxes, [this] { return user; }};

    Box *box() { return awaitTask(boxes.openBox(QString::fromLatin1(ReminderStore::boxName))); }
    void put(const QString &key, const QJsonValue &value) { awaitTask(box()->put(key, value)); }
};

// Text that does not parse gives an empty object rather than an error, so a mistyped row would
// look like a reminder with its fields missing.
QJsonObject parsedObject(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

} // namespace

class TestReminderStore : public QObject
{
    Q_OBJECT
private slots:
    void fromJson_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QList<int>>("days");

        QTest::newRow("complete") << QByteArray(R"({"id":1,"hour":8,"minute":30,"days":[1,3]})") << true << QList<int>{1, 3};
        // Days are optional, unlike id, hour and minute, whose absence or wrong type rejects the
        // whole reminder.
        QTest::newRow("no days") << QByteArray(R"({"id":1,"hour":8,"minute":30})") << true << QList<int>{};
        // 0 and 8 fall outside 1 to 7, the second 5 is a repeat, "3" is text and 1.5 is not whole,
        // which leaves 5, 2, 7 in the order they were read.
        QTest::newRow("days out of range and repeated dropped, order kept")
            << QByteArray(R"({"id":1,"hour":8,"minute":30,"days":[5,0,8,2,5,"3",1.5,7]})") << true << QList<int>{5, 2, 7};
        // A number held as text is not converted, so the reminder is refused.
        QTest::newRow("id as text") << QByteArray(R"({"id":"1","hour":8,"minute":30})") << false << QList<int>{};
        QTest::newRow("hour missing") << QByteArray(R"({"id":1,"minute":30})") << false << QList<int>{};
        QTest::newRow("minute fractional") << QByteArray(R"({"id":1,"hour":8,"minute":30.5})") << false << QList<int>{};
        QTest::newRow("hour off the clock") << QByteArray(R"({"id":1,"hour":24,"minute":0})") << false << QList<int>{};
    }

    void fromJson()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, valid);
        QFETCH(QList<int>, days);
        const std::optional<RecordingReminder> reminder = RecordingReminder::fromJson(parsedObject(json.constData()));
        QCOMPARE(reminder.has_value(), valid);
        // An invalid reminder is an empty optional, which must not be dereferenced.
        if (valid)
            QCOMPARE(reminder->days, days);
    }

    void toJsonSortsDaysAndRoundTrips()
    {
        const RecordingReminder reminder{4, 20, 5, {5, 1, 3}};
        const QJsonObject json = reminder.toJson();
        QCOMPARE(json.value(QStringLiteral("days")).toArray(), QJsonArray({1, 3, 5}));
        const std::optional<RecordingReminder> back = RecordingReminder::fromJson(json);
        QVERIFY(back);
        // The days come back as 1, 3, 5 while the original still has 5, 1, 3, so sameSlotAs must
        // ignore their order. It does not cover the id, which is why that is compared separately.
        QVERIFY(back->sameSlotAs(reminder));
        QCOMPARE(back->id, 4);
    }

    void eachUserKeepsTheirOwnList()
    {
        StoreFixture f;
        // With std::nullopt as the user, the store asks its callback who is signed in.
        QVERIFY(awaitTask(f.store.save({{1, 8, 30, {1}}}, std::nullopt)));
        f.user = QStringLiteral("u2");
        QVERIFY(awaitTask(f.store.load(std::nullopt)).isEmpty());
        QVERIFY(awaitTask(f.store.save({{1, 9, 0, {2}}, {2, 10, 0, {}}}, std::nullopt)));

        // AFTER a restart (a new store over the same folder) both lists are there
        BoxStore again(f.folder.path());
        // This callback reports nobody signed in, so the lists below can only be found through the
        // user id passed to load.
        ReminderStore reopened(again, [] { return std::optional<QString>(); });
        QCOMPARE(awaitTask(reopened.load(QStringLiteral("u1"))), RecordingReminders({{1, 8, 30, {1}}}));
        QCOMPARE(awaitTask(reopened.load(QStringLiteral("u2"))).size(), 2);
    }

    void nobodySignedIn()
    {
        StoreFixture f;
        f.user.reset();
        QVERIFY(!awaitTask(f.store.save({{1, 8, 30, {1}}}, std::nullopt)));
        QVERIFY(awaitTask(f.store.load(std::nullopt)).isEmpty());
        // With nobody signed in the introduction counts as shown, so it is not offered to a user
        // who could not be remembered as having seen it.
        QVERIFY(awaitTask(f.store.introShown()));
        // The refused save left no trace, so the box still counts as never used.
        QVERIFY(!awaitTask(f.store.everUsed()));
    }

    void legacyKeysGoToTheFirstUserLoaded()
    {
        StoreFixture f;
        const QString legacy = QStringLiteral(R"([{"id":1,"hour":7,"minute":0,"days":[1]}])");
        f.put(QStringLiteral("items"), legacy);
        f.put(QStringLiteral("intro_shown"), true);
        f.put(QStringLiteral("default_seeded"), true);

        // Loading is what moves the old keys: items becomes items_u1 with its text unchanged, and
        // the introduction flag passes to u1 as well. For default_seeded only the removal of the
        // old key is checked.
        QCOMPARE(awaitTask(f.store.load(std::nullopt)).size(), 1);
        QVERIFY(!f.box()->containsKey(QStringLiteral("items")));
        QVERIFY(!f.box()->containsKey(QStringLiteral("intro_shown")));
        QVERIFY(!f.box()->containsKey(QStringLiteral("default_seeded")));
        QCOMPARE(f.box()->get(QStringLiteral("items_u1"))->toString(), legacy);
        QVERIFY(awaitTask(f.store.introShown()));

        // THEN the second user starts empty and has not seen the introduction
        f.user = QStringLiteral("u2");
        // The old keys were removed when u1 took them, so there is nothing left for u2 to inherit.
        QVERIFY(awaitTask(f.store.load(std::nullopt)).isEmpty());
        QVERIFY(!awaitTask(f.store.introShown()));
    }

    void legacyKeysDoNotOverwriteTheUsersOwn()
    {
        StoreFixture f;
        QVERIFY(awaitTask(f.store.save({{3, 8, 30, {1}}}, std::nullopt)));
        // Written after the save, so the load finds both keys. Taking over this empty list would
        // give 0 reminders instead of 1, so u1's own list has to win, and the old key is still
        // removed.
        f.put(QStringLiteral("items"), QStringLiteral("[]"));
        QCOMPARE(awaitTask(f.store.load(std::nullopt)).size(), 1);
        QVERIFY(!f.box()->containsKey(QStringLiteral("items")));
    }

    void damagedLists_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("loaded");
        QTest::newRow("not JSON") << QStringLiteral("[{") << 0;
        QTest::newRow("not a list") << QStringLiteral(R"({"id":1})") << 0;
        // Damage to one entry costs only that entry: the reminder with a text id and the bare 7
        // are skipped, and ids 1 and 3 remain. Text that is not a list at all yields an empty
        // list.
        QTest::newRow("one bad reminder among good ones")
            << QStringLiteral(R"([{"id":1,"hour":8,"minute":0},{"id":"x","hour":8,"minute":0},7,{"id":3,"hour":9,"minute":0}])")
            << 2;
    }

    void damagedLists()
    {
        QFETCH(QString, stored);
        QFETCH(int, loaded);
        StoreFixture f;
        // Uses u1's own key, so the damaged text is read directly and the takeover of old keys
        // plays no part.
        f.put(QStringLiteral("items_u1"), stored);
        QCOMPARE(awaitTask(f.store.load(std::nullopt)).size(), loaded);
    }

    void aFailedWriteIsReportedAndLosesNothing()
    {
        StoreFixture f;
        QVERIFY(awaitTask(f.store.save({{1, 8, 30, {1}}}, std::nullopt)));
        // The next write stops before its rename, the step that would put the new contents in
        // place, so save has to return false.
        f.boxes.simulateCrashBeforeRenameForTesting();
        QVERIFY(!awaitTask(f.store.save({}, std::nullopt)));
        // The failed save tried to store an empty list, so a count of 1 shows the earlier list is
        // still what load returns from the same open store.
        QCOMPARE(awaitTask(f.store.load(std::nullopt)).size(), 1);
    }

    void introShownPerUser()
    {
        StoreFixture f;
        QVERIFY(!awaitTask(f.store.introShown()));
        awaitTask(f.store.markIntroShown());
        QVERIFY(awaitTask(f.store.introShown()));
        // Marking the introduction is enough to count as use, even though no list was ever saved.
        QVERIFY(awaitTask(f.store.everUsed()));
        f.user = QStringLiteral("u2");
        // The flag is kept per user, so a second account on the same device still gets the
        // introduction.
        QVERIFY(!awaitTask(f.store.introShown()));
    }
};

QTEST_GUILESS_MAIN(TestReminderStore)
#include "tst_reminder_store.moc"
