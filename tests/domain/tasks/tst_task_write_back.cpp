/*
 * Exercises the service that carries a to-do's new wording back to the action item it was made
 * from. A test stores a note straight in the backend, loads the app's notes list where needed,
 * then calls the service with a to-do built in memory. Loading has to come after storing and
 * before the call, since the service finds the source note only in the loaded list. Results are
 * read from the backend itself, from the list, or from the outbox when the connection is cut.
 */
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/tasks/link/task_write_back_service.h"

#include "profile_world.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace corvella;
using namespace corvella::test;

namespace {

// Shared by the stored note and the to-do: this id, not the wording, links the two.
const QString kItemId = QStringLiteral("item-1");

// A note of the user's whose summary holds one action item, as the stand-in stores it.
QString storeNoteWithItem(BackendFixture &backend, const QString &userId)
{
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QJsonObject extractions{{"actionItems", QJsonArray{QJsonObject{{"id", kItemId}, {"text", "Call Bo"}}}}};
    // Goes to the REST endpoint with the service key, past the app's own client, so the notes list
    // doesn't hold the note until it is refreshed.
    const auto reply = backend.requestJson("POST", "/rest/v1/notes",
        QJsonObject{{"id", id}, {"user_id", userId}, {"title", "Plans"}, {"original_text", "Call Bo."}, {"extractions", extractions}},
        backend.serviceKey());
    // A status outside 200 to 299 gives an empty id, which stands for a failed store.
    return reply.status >= 200 && reply.status < 300 ? id : QString();
}

// Asks the backend and not the app's list, so it shows what was really saved. A missing note or
// item gives an empty string, because the Qt JSON getters fall back to empty values.
QString storedItemText(BackendFixture &backend, const QString &noteId)
{
    const QJsonArray rows = backend.request("GET", "/rest/v1/notes?select=extractions&id=eq." + noteId, {}, backend.serviceKey()).array();
    const QJsonValue extractions = rows.isEmpty() ? QJsonValue() : rows.first().toObject().value("extractions");
    // The column may arrive as an object or as text holding JSON; both lead to the same item.
    const QJsonObject object = extractions.isString() ? QJsonDocument::fromJson(extractions.toString().toUtf8()).object() : extractions.toObject();
    return object.value("actionItems").toArray().first().toObject().value("text").toString();
}

Task promoted(const QString &noteId, std::optional<QString> itemId)
{
    Task task;
    task.id = QStringLiteral("task-1");
    task.noteId = noteId;
    task.sourceItemId = std::move(itemId);
    task.text = QStringLiteral("Call Bo");
    return task;
}

} // namespace

// A reworded to-do carried back into the note it came from, against the stand-in.
class TestTaskWriteBack : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_backend.start()); }
    // Qt calls this before each test and each data row, so notes and faults from one run don't
    // reach the next.
    void init() { QVERIFY(m_backend.reset()); }

    void theSourceNoteIsTheLoadedNoteHoldingTheItem_data()
    {
        QTest::addColumn<bool>("withItemId");
        QTest::addColumn<QString>("itemId");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("found");
        QTest::newRow("the item of a loaded note") << true << kItemId << true << true;
        // The table holds a plain string, so withItemId says whether the to-do gets an item id at
        // all.
        QTest::newRow("no item id") << false << QString() << true << false;
        QTest::newRow("an item since removed") << true << QStringLiteral("item-gone") << true << false;
        // The note and its item exist in the backend here, yet nothing is found: the lookup
        // doesn't fetch.
        QTest::newRow("a note not loaded") << true << kItemId << false << false;
    }
    void theSourceNoteIsTheLoadedNoteHoldingTheItem()
    {
        QFETCH(bool, withItemId);
        QFETCH(QString, itemId);
        QFETCH(bool, loaded);
        QFETCH(bool, found);
        ProfileWorld world(m_backend);
        const QString noteId = storeNoteWithItem(m_backend, world.userId);
        QVERIFY(!noteId.isEmpty());
        if (loaded)
            QVERIFY(awaitTask(world.scope.read(notesProvider).refreshNotes(false)));
        TaskWriteBackService &service = world.scope.read(taskWriteBackServiceProvider);

        const std::optional<Note> note = service.sourceNoteFor(promoted(noteId, withItemId ? std::optional<QString>(itemId) : std::nullopt));

        QCOMPARE(note.has_value(), found);
        if (found)
            QCOMPARE(note->id(), noteId);
    }

    void theNewWordsReachTheNote()
    {
        ProfileWorld world(m_backend);
        const QString noteId = storeNoteWithItem(m_backend, world.userId);
        QVERIFY(awaitTask(world.scope.read(notesProvider).refreshNotes(false)));
        TaskWriteBackService &service = world.scope.read(taskWriteBackServiceProvider);

        // The blanks around the new words are there to be trimmed; the backend must end up with
        // "Call Bob".
        QVERIFY(awaitTask(service.writeBack(promoted(noteId, kItemId), QStringLiteral("  Call Bob "))));

        QCOMPARE(storedItemText(m_backend, noteId), QStringLiteral("Call Bob"));
        // The list every view holds shows the new words.
        const std::optional<Note> shown = service.sourceNoteFor(promoted(noteId, kItemId));
        // Stops the test before the dereference below if the lookup fails. Finding the note again
        // also shows that the item kept its id through the rewording.
        QVERIFY(shown);
        QCOMPARE(shown->extractions()->actionItems().first().text, QStringLiteral("Call Bob"));
    }

    void aDroppedConnectionQueuesTheChangeOnceAndCountsAsDone()
    {
        ProfileWorld world(m_backend);
        const QString noteId = storeNoteWithItem(m_backend, world.userId);
        QVERIFY(awaitTask(world.scope.read(notesProvider).refreshNotes(false)));
        TaskWriteBackService &service = world.scope.read(taskWriteBackServiceProvider);
        // The stand-in drops the connection of every write to the notes, as a cut network does.
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "notes"}, {"method", "PATCH"}, {"drop", "before"}, {"count", -1}}));

        // True although the write never arrived: a queued change counts as success for the caller.
        QVERIFY(awaitTask(service.writeBack(promoted(noteId, kItemId), QStringLiteral("Call Bob"))));

        LocalCacheDb &cache = world.scope.read(localCacheDbProvider);
        // Exactly one waiting operation, so the failed attempt didn't queue the change twice.
        QCOMPARE(awaitTask(cache.outbox().pendingOpCount(world.userId)), 1);
        QVERIFY(m_backend.clearFaults());
        // The connection was dropped before the write took effect, so the old wording still stands
        // and the new one exists only on the device.
        QCOMPARE(storedItemText(m_backend, noteId), QStringLiteral("Call Bo"));
    }

    void theAlwaysChoiceIsKeptOnThisDevice()
    {
        ProfileWorld world(m_backend);
        TaskWriteBackService &service = world.scope.read(taskWriteBackServiceProvider);
        // With nothing chosen yet the answer is no; the steps after it check that the choice can
        // be turned on and off again.
        QVERIFY(!awaitTask(service.alwaysWriteBack()));
        awaitTask(service.setAlwaysWriteBack(true));
        QVERIFY(awaitTask(service.alwaysWriteBack()));
        awaitTask(service.setAlwaysWriteBack(false));
        QVERIFY(!awaitTask(service.alwaysWriteBack()));
    }

private:
    // One backend serves the whole class, started once, which is why init has to reset it.
    BackendFixture m_backend;
};

QTEST_GUILESS_MAIN(TestTaskWriteBack)
#include "tst_task_write_back.moc"
