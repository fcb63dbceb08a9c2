#include "core/db/local_cache_db.h"
#include "features/search/data/device_search_corpus.h"
#include "features/search/data/device_search_source.h"
#include "features/search/utils/search_text.h"
#include "await_task.h"
#include "search_test_notes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QScopeGuard>
#include <QThreadPool>
#include <QTimeZone>

using namespace corvella;
using namespace corvella::test;

namespace {

const QString kUser = QStringLiteral("u1");

// Words with every kind of text the search meets: capitals, Burmese, a capital I with a dot above (longer when
// lower-cased), emoji (surrogate pairs), a lone surrogate, quotes, German sharp s and Greek capitals.
const QStringList kWords = {
    QStringLiteral("Budget"), QStringLiteral("review"), QStringLiteral("FINANCE"), QStringLiteral("team"),
    QStringLiteral("AI"), QStringLiteral("ml"), QStringLiteral("concatenate"), QStringLiteral("category"),
    QStringLiteral("notes"), QStringLiteral("\"quoted\""), QString::fromUtf8("\xC4\xB0stanbul"),
    QStringLiteral("istanbul"), QString::fromUtf8("\xF0\x9F\x98\x80"), QString::fromUtf8("Stra\xC3\x9F" "e"),
    QString::fromUtf8("\xCE\xA3\xCE\x8A\xCE\xA3\xCE\xA5\xCE\xA6\xCE\x9F\xCE\xA3"),
    QString::fromUtf8("\xE1\x80\xA1\xE1\x80\x9C\xE1\x80\xAF\xE1\x80\x95\xE1\x80\xBA"), // "work" in Burmese
    QString::fromUtf8("\xE1\x80\x9B\xE1\x80\xAF\xE1\x80\xB6\xE1\x80\xB8"), // "office" in Burmese
    QStringLiteral("x"), QStringLiteral("plan,"), QStringLiteral("Plan"), QStringLiteral("lone") + QChar(0xD83D)};

const QStringList kQueries = {
    QStringLiteral("budget"), QStringLiteral("BUDGET finance"), QStringLiteral("ai"), QStringLiteral("ai ml"),
    QStringLiteral("cat"), QStringLiteral("ate"), QString::fromUtf8("\xC4\xB0stanbul"), QStringLiteral("istanbul"),
    QStringLiteral("stan"), QString::fromUtf8("\xF0\x9F\x98\x80"), QString::fromUtf8("\xF0\x9F\x98\x80 team"),
    QString::fromUtf8("\xE1\x80\xA1\xE1\x80\x9C\xE1\x80\xAF"), QString::fromUtf8("\xE1\x80\x9B\xE1\x80\xAF"),
    QStringLiteral("\"quoted\""), QStringLiteral("quoted\""), QString::fromUtf8("stra\xC3\x9F" "e"),
    QString::fromUtf8("\xCF\x83\xCE\xaf\xCF\x83"), QStringLiteral("plan"), QStringLiteral("plan,"),
    QStringLiteral("e"), QStringLiteral("te am"), QStringLiteral("zzz"), QStringLiteral("review review team"),
    QStringLiteral("filler"), QStringLiteral("note 1"), QStringLiteral("lone") + QChar(0xD83D), QStringLiteral("  ")};

} // namespace

// Matches found through the word index, or among what an earlier keystroke matched, are exactly the matches
// of the plain scan over every note, whatever the text, after inserts, updates and deletes.
class TestDeviceSearchIndex : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void indexedMatchesEqualThePlainScan();
    void endsWithOneThreadInThePool();

private:
    QString words(int count);
    QJsonObject row(const QString &id, const QString &userId);
    void compareEveryQuery(const char *step);

    QRandomGenerator m_random{20261216};
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<LocalCacheDb> m_db;
    int m_clock = 0;
};

void TestDeviceSearchIndex::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_db = std::make_unique<LocalCacheDb>(m_dir->path());
}

void TestDeviceSearchIndex::cleanup()
{
    m_db.reset();
    m_dir.reset();
}

QString TestDeviceSearchIndex::words(int count)
{
    QStringList picked;
    for (int i = 0; i < count; ++i)
        picked.append(kWords.at(m_random.bounded(int(kWords.size()))));
    // Now and then two words run together, so that terms also occur inside longer words.
    return picked.join(m_random.bounded(5) == 0 ? QString() : QStringLiteral(" "));
}

QJsonObject TestDeviceSearchIndex::row(const QString &id, const QString &userId)
{
    // Every note gets its own updated_at, so that the order of equal scores is defined.
    const QString updated = QDateTime::fromSecsSinceEpoch(1'700'000'000 + ++m_clock, Qt::UTC).toString(Qt::ISODate);
    QJsonObject object{{"id", id},
                       {"user_id", userId},
                       {"created_at", updated},
                       {"updated_at", updated},
                       {"title", words(1 + m_random.bounded(4))},
                       {"original_text", words(m_random.bounded(12))},
                       {"refined_text", words(m_random.bounded(12))}};
    if (m_random.bounded(2) == 0)
        object.insert("summary", words(m_random.bounded(6)));
    return object;
}

void TestDeviceSearchIndex::compareEveryQuery(const char *step)
{
    CacheDeviceSearchSource source(*m_db, [] { return kUser; });
    const QList<Note> notes = awaitTask(source.notes());
    const auto corpus = DeviceSearchCorpus::build(notes);
    // The library is not trivial: the common words match, and the index answers for terms of three or more
    // characters.
    QVERIFY(deviceMatches(notes, QStringLiteral("budget")).total > 0);
    QVERIFY(awaitTask(source.candidateIds({QStringLiteral("budget")})).has_value());
    for (const QString &query : kQueries) {
        const DeviceMatches expected = deviceMatches(notes, query);
        const DeviceMatches actual = awaitTask(findDeviceMatches(source, corpus, query));
        const QByteArray where = QByteArray(step) + " / query " + query.toUtf8();
        QVERIFY2(noteIds(actual.notes) == noteIds(expected.notes), where.constData());
        QVERIFY2(actual.total == expected.total, where.constData());
    }
    // The same queries typed a character at a time over one corpus, each typed on from the one before, then
    // erased again, and a word typed inside an earlier one, around one or after one: each keystroke scores what
    // an earlier one matched when it can, and must find what the whole library holds.
    const auto typedCorpus = DeviceSearchCorpus::build(notes);
    QStringList typed;
    for (const QString &query : kQueries + QStringList{QStringLiteral("review team budget"), QStringLiteral("categ")}) {
        for (qsizetype n = 1; n <= query.size(); ++n)
            typed.append(query.left(n));
        for (qsizetype n = query.size() - 1; n >= 1; --n)
            typed.append(query.left(n));
    }
    typed << QStringLiteral("cat") << QStringLiteral("at") << QStringLiteral("category") << QStringLiteral("tea")
          << QStringLiteral("team te") << QStringLiteral("te") << QStringLiteral("ate") << QStringLiteral("category")
          << QStringLiteral("view") << QStringLiteral("review") << QStringLiteral("team view") << QStringLiteral("review team");
    for (const QString &text : std::as_const(typed)) {
        const DeviceMatches expected = deviceMatches(notes, text);
        const DeviceMatches actual = awaitTask(findDeviceMatches(source, typedCorpus, text));
        const QByteArray where = QByteArray(step) + " / typed " + text.toUtf8();
        QVERIFY2(noteIds(actual.notes) == noteIds(expected.notes), where.constData());
        QVERIFY2(actual.total == expected.total, where.constData());
    }
}

void TestDeviceSearchIndex::indexedMatchesEqualThePlainScan()
{
    // GIVEN a seeded library, among many notes of other words (so that the index answers for the seeded words,
    // as it only does for words in few notes) and beside another user's notes with the same words
    QJsonArray seed;
    for (int i = 0; i < 2600; ++i) {
        QJsonObject filler = row(QStringLiteral("filler%1").arg(i), kUser);
        filler.insert("title", QStringLiteral("Filler note %1").arg(i));
        filler.insert("original_text", QStringLiteral("filler"));
        filler.insert("refined_text", QString());
        filler.remove("summary");
        seed.append(filler);
    }
    for (int i = 0; i < 120; ++i)
        seed.append(row(QStringLiteral("n%1").arg(i), kUser));
    for (int i = 0; i < 20; ++i)
        seed.append(row(QStringLiteral("other%1").arg(i), QStringLiteral("u2")));
    awaitTask(m_db->upsertNotes(seed));
    compareEveryQuery("seeded");

    // WHEN notes are added
    QJsonArray added;
    for (int i = 120; i < 160; ++i)
        added.append(row(QStringLiteral("n%1").arg(i), kUser));
    awaitTask(m_db->upsertNotes(added));
    compareEveryQuery("after inserts");

    // WHEN notes are rewritten
    QJsonArray updated;
    for (int i = 0; i < 160; i += 3)
        updated.append(row(QStringLiteral("n%1").arg(i), kUser));
    awaitTask(m_db->upsertNotes(updated));
    compareEveryQuery("after updates");

    // WHEN notes are deleted, one by one and by a replacement of the whole list
    for (int i = 1; i < 160; i += 7)
        awaitTask(m_db->deleteNote(QStringLiteral("n%1").arg(i)));
    compareEveryQuery("after deletes");
    QSet<QString> keep;
    for (int i = 0; i < 2600; ++i)
        keep.insert(QStringLiteral("filler%1").arg(i));
    for (int i = 0; i < 160; i += 2)
        keep.insert(QStringLiteral("n%1").arg(i));
    awaitTask(m_db->replaceAllNotes(kUser, QJsonArray{row(QStringLiteral("fresh"), kUser)}, keep));
    compareEveryQuery("after a replacement");
}

// A search whose notes are scored in many slices ends, and matches as the plain scan does, when the thread
// pool has one thread (one processor): no part of it waits inside the pool for another.
void TestDeviceSearchIndex::endsWithOneThreadInThePool()
{
    // GIVEN notes that all match, enough for several slices, and a pool of one thread
    QJsonArray seed;
    for (int i = 0; i < 2600; ++i)
        seed.append(row(QStringLiteral("n%1").arg(i), kUser));
    awaitTask(m_db->upsertNotes(seed));
    CacheDeviceSearchSource source(*m_db, [] { return kUser; });
    const QList<Note> notes = awaitTask(source.notes());
    const auto corpus = DeviceSearchCorpus::build(notes);
    QThreadPool *pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    const auto restore = qScopeGuard([&] { pool->setMaxThreadCount(threads); });

    // WHEN a common word is searched
    std::optional<DeviceMatches> found;
    auto searching = [&]() -> QCoro::Task<void> {
        found = co_await findDeviceMatches(source, corpus, QStringLiteral("e"));
    };
    searching();

    // THEN it ends, with the plain scan's matches
    QVERIFY2(QTest::qWaitFor([&] { return found.has_value(); }, 20000), "the search did not end");
    const DeviceMatches expected = deviceMatches(notes, QStringLiteral("e"));
    QVERIFY(expected.total > 1000);
    QCOMPARE(noteIds(found->notes), noteIds(expected.notes));
    QCOMPARE(found->total, expected.total);
}

QTEST_GUILESS_MAIN(TestDeviceSearchIndex)
#include "tst_device_search_index.moc"
