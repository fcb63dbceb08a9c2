/*
 * Runs one scenario against the fixture's database. Four edits are recorded across two notes and
 * two users, read back by note and user together, and then one is cleared by its sequence number.
 * Each asynchronous call is waited for before the next, which fixes the order of the records.
 */
#include "core/db/local_cache_db.h"
#include "local_cache_fixture.h"

#include <QDateTime>
#include <QJsonObject>
#include <QTest>

#include <qcoro/qcorotask.h>

using namespace corvella;
using namespace corvella::test;

// The edits a replay could not apply, kept per user and note until cleared.
class TestDroppedEditsTable : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_files.setUp(); }
    void cleanup() { m_files.tearDown(); }

    void droppedEditsPerUserAndNote();

private:
    LocalCacheFixture m_files;
};

void TestDroppedEditsTable::droppedEditsPerUserAndNote()
{
    auto db = m_files.openDb();
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    QCoro::waitFor(db->droppedEdits().record("n1", "summary", "first text", "u1"));
    QCoro::waitFor(db->droppedEdits().record("n1", "keyPoints", "second text", "u1"));
    QCoro::waitFor(db->droppedEdits().record("n2", "summary", "other note", "u1"));
    QCoro::waitFor(db->droppedEdits().record("n1", "summary", "other user", "u2"));

    // The third record differs in note and the fourth in user, so two of the four match.
    QList<DroppedEdit> edits = QCoro::waitFor(db->droppedEdits().forNote("n1", "u1"));
    QCOMPARE(edits.size(), 2);
    QVERIFY(edits[0].seq < edits[1].seq);
    QCOMPARE(edits[0].userId, QStringLiteral("u1"));
    QCOMPARE(edits[0].noteId, QStringLiteral("n1"));
    QCOMPARE(edits[0].section, QStringLiteral("summary"));
    QCOMPARE(edits[0].text, QStringLiteral("first text"));
    // No reason was passed to record above, so this pins the one an edit gets without it.
    QCOMPARE(edits[0].reason, QStringLiteral("regenerated"));
    QVERIFY(edits[0].createdAt >= before);
    QCOMPARE(edits[1].section, QStringLiteral("keyPoints"));

    // Clearing goes by seq, so the other edit of the same note must survive.
    QCoro::waitFor(db->droppedEdits().clear(edits[0].seq));
    edits = QCoro::waitFor(db->droppedEdits().forNote("n1", "u1"));
    QCOMPARE(edits.size(), 1);
    QCOMPARE(edits.first().text, QStringLiteral("second text"));
    QCOMPARE(QCoro::waitFor(db->droppedEdits().forNote("n1", "u2")).size(), 1);
}

QTEST_GUILESS_MAIN(TestDroppedEditsTable)
#include "tst_dropped_edits_table.moc"
