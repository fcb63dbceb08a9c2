/*
 * Drives a RecentSearchesNotifier against a store kept in memory and compares the list it shows
 * with the calls and values that reach the store. A test gives an owner id, awaits the task of
 * each change and then looks at items() and at the text stored under a key such as items_u1. Held
 * reads let a change happen while the first load is pending, and failing writes show what is left
 * after a save error. The last test uses the box store on a temporary folder, so lists must
 * outlive the objects that wrote them.
 */
#include "boxes/box_store.h"
#include "features/search/providers/recent_searches_provider.h"
#include "await_task.h"
#include "logging/log.h"

#include <QCoreApplication>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorosignal.h>

#include <stdexcept>

using namespace corvella;

namespace {

const QChar kSeparator(0x001F);

// A store in memory that records what was asked of it; reads can be held until the test lets them go.
class FakeStore : public QObject, public RecentSearchesStore
{
    Q_OBJECT
public:
    QMap<QString, QString> values;
    QStringList operations;
    bool holdReads = false;
    bool failWrites = false;

    void releaseReads() { emit released(); }

    // The key is looked up after the wait, so a held read answers with what the map holds when it
    // is released, not when it was asked.
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        operations << QStringLiteral("read ") + key;
        if (holdReads)
            co_await qCoro(this, &FakeStore::released);
        if (!values.contains(key))
            co_return std::nullopt;
        co_return values.value(key);
    }
    QCoro::Task<> write(QString key, QString value) override
    {
        operations << QStringLiteral("write ") + key;
        if (failWrites)
            throw std::runtime_error("disk full");
        values.insert(key, value);
        co_return;
    }
    QCoro::Task<> remove(QString key) override
    {
        operations << QStringLiteral("remove ") + key;
        values.remove(key);
        co_return;
    }

signals:
    void released();
};

QString joined(const QStringList &items)
{
    return items.join(kSeparator);
}

} // namespace

// The signed-in user's recent searches: how they are changed, stored and loaded, and the race between the first
// load and early changes.
class TestRecentSearches : public QObject
{
    Q_OBJECT
private slots:
    // The sink writes to a member of this object, so cleanup() takes it away after each test;
    // clearing first keeps earlier lines out of the counts.
    void init() { m_log.clear(); setLogSink([this](const QString &line) { m_log << line; }); }
    void cleanup() { setLogSink({}); }

    void addTrimsAndKeepsTheNewestCapitals();
    void keepsEightNewest();
    void removeComparesExactly();
    void loadsSkippingEmptyPiecesAndDropsTheSharedKey();
    void clearDeletesTheKeyAndRestorePutsItBack();
    void signedOutDoesNothing();
    void anAddDuringTheLoadGoesInFront();
    void aLateLoadNeverOverwritesAWrite();
    void aFailedSaveKeepsTheList();
    void anotherUserStartsOver();
    void survivesARestartPerUser();

private:
    QStringList m_log;
};

// Four adds leave two entries: the padded text is trimmed, the same words in capitals replace the
// older entry and move to the front, and a query of spaces is ignored. The store must hold the
// same order as the list.
void TestRecentSearches::addTrimsAndKeepsTheNewestCapitals()
{
    FakeStore store;
    RecentSearchesNotifier recents(store, QStringLiteral("u1"));

    awaitTask(recents.add(QStringLiteral("  Budget review ")));
    awaitTask(recents.add(QStringLiteral("finance")));
    awaitTask(recents.add(QStringLiteral("BUDGET REVIEW")));
    awaitTask(recents.add(QStringLiteral("   ")));

    QCOMPARE(recents.items(), QStringList({"BUDGET REVIEW", "finance"}));
    QCOMPARE(store.values.value("items_u1"), joined({"BUDGET REVIEW", "finance"}));
}

void TestRecentSearches::keepsEightNewest()
{
    FakeStore store;
    RecentSearchesNotifier recents(store, QStringLiteral("u1"));
    for (int i = 1; i <= 9; ++i)
        awaitTask(recents.add(QStringLiteral("query %1").arg(i)));

    QCOMPARE(recents.items().size(), 8);
    QCOMPARE(recents.items().first(), QStringLiteral("query 9"));
    QCOMPARE(recents.items().last(), QStringLiteral("query 2"));
    // A stored list longer than eight is cut when it is read.
    FakeStore longer;
    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten << QString::number(i);
    longer.values.insert("items_u1", joined(ten));
    RecentSearchesNotifier loaded(longer, QStringLiteral("u1"));
    // Lets the load started by the constructor finish; of the pieces 0 to 9, the first eight, 0 to
    // 7, stay.
    QCoreApplication::processEvents();
    QCOMPARE(loaded.items(), ten.mid(0, 8));
}

// add() treats two spellings that differ in capitals as one query, but remove() does not: BUDGET
// leaves the entry budget alone.
void TestRecentSearches::removeComparesExactly()
{
    FakeStore store;
    RecentSearchesNotifier recents(store, QStringLiteral("u1"));
    awaitTask(recents.add(QStringLiteral("budget")));
    awaitTask(recents.add(QStringLiteral("team")));

    awaitTask(recents.remove(QStringLiteral("BUDGET")));
    QCOMPARE(recents.items(), QStringList({"team", "budget"}));

    awaitTask(recents.remove(QStringLiteral("budget")));
    QCOMPARE(recents.items(), QStringList({"team"}));
    QCOMPARE(store.values.value("items_u1"), QStringLiteral("team"));
}

void TestRecentSearches::loadsSkippingEmptyPiecesAndDropsTheSharedKey()
{
    FakeStore store;
    store.values.insert("items", joined({"from an old build"}));
    // Splits into a, an empty piece, b and another empty piece after the last separator; the empty
    // ones are skipped.
    store.values.insert("items_u1", QStringLiteral("a") + kSeparator + kSeparator + QStringLiteral("b") + kSeparator);

    RecentSearchesNotifier recents(store, QStringLiteral("u1"));
    QCoreApplication::processEvents();

    QCOMPARE(recents.items(), QStringList({"a", "b"}));
    QVERIFY(!store.values.contains("items"));
    // The shared key is deleted before the user's own key is read, so its searches never get into
    // the list.
    QCOMPARE(store.operations.mid(0, 2), QStringList({"remove items", "read items_u1"}));
}

// clear() removes the key instead of writing an empty list, and restore() must bring back the same
// order and the same stored text.
void TestRecentSearches::clearDeletesTheKeyAndRestorePutsItBack()
{
    FakeStore store;
    RecentSearchesNotifier recents(store, QStringLiteral("u1"));
    awaitTask(recents.add(QStringLiteral("one")));
    awaitTask(recents.add(QStringLiteral("two")));
    const QString stored = store.values.value("items_u1");
    const QStringList before = recents.items();

    awaitTask(recents.clear());
    QVERIFY(recents.items().isEmpty());
    QVERIFY(!store.values.contains("items_u1"));
    QCOMPARE(store.operations.last(), QStringLiteral("remove items_u1"));

    awaitTask(recents.restore(before));
    QCOMPARE(recents.items(), before);
    QCOMPARE(store.values.value("items_u1"), stored);
}

// Without an owner the four changes leave the list and the store alone; the one store call is the
// removal of the shared key, which needs no owner.
void TestRecentSearches::signedOutDoesNothing()
{
    FakeStore store;
    RecentSearchesNotifier recents(store, std::nullopt);
    QCoreApplication::processEvents();

    awaitTask(recents.add(QStringLiteral("budget")));
    awaitTask(recents.remove(QStringLiteral("budget")));
    awaitTask(recents.clear());
    awaitTask(recents.restore({QStringLiteral("a")}));

    QVERIFY(recents.items().isEmpty());
    QCOMPARE(store.operations, QStringList({"remove items"}));
}

void TestRecentSearches::anAddDuringTheLoadGoesInFront()
{
    // GIVEN a stored list still being read
    FakeStore store;
    store.values.insert("items_u1", joined({"older", "oldest"}));
    store.holdReads = true;
    RecentSearchesNotifier recents(store, QStringLiteral("u1"));

    // WHEN a query is added meanwhile, THEN it waits for the load and goes in front of the stored list
    bool added = false;
    // The coroutine uses its captures after it was suspended, and those live in the lambda object.
    // The lambda therefore needs a name that lasts until the task is done.
    auto adding = [&]() -> QCoro::Task<> {
        co_await recents.add(QStringLiteral("newest"));
        added = true;
    };
    adding();
    QVERIFY(!added);
    store.releaseReads();
    QTRY_VERIFY(added);
    QCOMPARE(recents.items(), QStringList({"newest", "older", "oldest"}));
}

// Unlike an add, clear() has to finish while the read is still held, and the load that ends later
// must drop its result.
void TestRecentSearches::aLateLoadNeverOverwritesAWrite()
{
    // GIVEN a stored list still being read
    FakeStore store;
    store.values.insert("items_u1", joined({"stored"}));
    store.holdReads = true;
    RecentSearchesNotifier recents(store, QStringLiteral("u1"));

    // WHEN the list is cleared before the load ends
    awaitTask(recents.clear());
    store.values.insert("items_u1", joined({"stored"})); // what the held read will still answer
    store.releaseReads();
    QCoreApplication::processEvents();

    // THEN the load does not bring the old list back
    QVERIFY(recents.items().isEmpty());
}

// The failed write neither undoes the add nor reaches the caller; it is logged once, with the
// exception's text.
void TestRecentSearches::aFailedSaveKeepsTheList()
{
    FakeStore store;
    store.failWrites = true;
    RecentSearchesNotifier recents(store, QStringLiteral("u1"));

    awaitTask(recents.add(QStringLiteral("budget")));

    QCOMPARE(recents.items(), QStringList({"budget"}));
    QCOMPARE(m_log.filter(QStringLiteral("[RecentSearches] save failed: disk full")).size(), 1);
}

// A new owner gets their own stored list and nothing carried over. Signing out empties the list at
// once, without handling events, while the first user's stored text stays.
void TestRecentSearches::anotherUserStartsOver()
{
    FakeStore store;
    store.values.insert("items_u2", joined({"theirs"}));
    RecentSearchesNotifier recents(store, QStringLiteral("u1"));
    awaitTask(recents.add(QStringLiteral("mine")));

    recents.setOwner(QStringLiteral("u2"));
    QCoreApplication::processEvents();
    QCOMPARE(recents.items(), QStringList({"theirs"}));

    recents.setOwner(std::nullopt);
    QVERIFY(recents.items().isEmpty());
    QCOMPARE(store.values.value("items_u1"), QStringLiteral("mine"));
}

void TestRecentSearches::survivesARestartPerUser()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    {
        // GIVEN two users' searches, kept in the box store
        BoxStore boxes(folder.path());
        // At the end of this scope the notifiers, the adapter and the box store are destroyed in
        // that order, before the same folder is opened again.
        BoxRecentSearchesStore store(boxes);
        RecentSearchesNotifier first(store, QStringLiteral("u1"));
        awaitTask(first.add(QStringLiteral("finance budget")));
        RecentSearchesNotifier second(store, QStringLiteral("u2"));
        awaitTask(second.add(QStringLiteral("holiday plan")));
    }

    // WHEN the app starts again, THEN each user finds their own list
    BoxStore boxes(folder.path());
    BoxRecentSearchesStore store(boxes);
    RecentSearchesNotifier first(store, QStringLiteral("u1"));
    RecentSearchesNotifier second(store, QStringLiteral("u2"));
    QTRY_COMPARE(first.items(), QStringList({"finance budget"}));
    QTRY_COMPARE(second.items(), QStringList({"holiday plan"}));
}

QTEST_GUILESS_MAIN(TestRecentSearches)
#include "tst_recent_searches.moc"
