#include "await_task.h"
#include "backend_fixture.h"
#include "core/l10n/current_app_locale.h"
#include "features/notes/minutes/minutes_save_queue.h"
#include "features/notes/minutes/minutes_sheet_state.h"
#include "notes_backend_scope.h"
#include "signed_in_client.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

// The minutes sheet's edits against the stand-in backend, through the app's own save queue and notes list:
// an edit lands after the typing pause, closing right after a key still saves it, and a reset clears both
// columns.
class TestMinutesBackend : public QObject
{
    Q_OBJECT

private:
    test::BackendFixture m_backend;
    std::unique_ptr<BackendClient> m_client;
    QString m_userId;
    QTemporaryDir m_dir;
    std::unique_ptr<test::NotesBackendScope> m_notes;
    ProviderScope *m_scope = nullptr;

    Note storedMeeting(const QJsonObject &extra = {})
    {
        QJsonObject row{{"title", "Weekly sync"}, {"category", "meeting"},
                        {"extractions", QJsonObject{{"decisions", QJsonArray{"Ship on Friday"}}}}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            row.insert(it.key(), it.value());
        const Note note = Note::fromJson(*awaitTask(m_client->from("notes").insert(row).select().single().execute()).row());
        m_scope->read(notesProvider).edits().insertLocal(note);
        return note;
    }

    QJsonObject serverRow(const QString &id)
    {
        return *awaitTask(m_client->from("notes").select("minutes_text,minutes_edited_at").eq("id", id).single().execute()).row();
    }

    bool serverMinutesBecome(const QString &id, const QJsonValue &text, int timeoutMs = 5000)
    {
        return QTest::qWaitFor([&] { return serverRow(id).value("minutes_text") == text; }, timeoutMs);
    }

private slots:
    void initTestCase()
    {
        setCurrentAppLocale(QStringLiteral("en"));
        QVERIFY(m_backend.start());
        m_client = test::signedInClient(m_backend, QStringLiteral("minutes@example.com"), m_userId);
        QVERIFY(!m_userId.isEmpty());
        m_notes = std::make_unique<test::NotesBackendScope>(m_client.get(), m_dir.path());
        m_scope = m_notes->scope.get();
    }

    void cleanupTestCase()
    {
        m_notes.reset();
        m_client.reset();
    }

    void anEditLandsAfterThePause()
    {
        // GIVEN a meeting's minutes sheet
        const Note note = storedMeeting();
        MinutesSheetState state;
        state.open(m_scope, note, QStringLiteral("share_sheet"));

        // WHEN a key is typed THEN nothing is written within the pause, and the text is written after it
        state.edit(state.generatedText() + QStringLiteral("\nBring snacks"));
        QTest::qWait(400);
        QVERIFY(serverRow(note.id()).value("minutes_text").isNull());
        QVERIFY(serverMinutesBecome(note.id(), state.generatedText() + QStringLiteral("\nBring snacks")));
        QVERIFY(serverRow(note.id()).value("minutes_edited_at").isString());
    }

    void closingRightAfterAKeyStillSavesIt()
    {
        const Note note = storedMeeting();
        auto state = std::make_unique<MinutesSheetState>();
        state->open(m_scope, note, QStringLiteral("summary_card"));
        state->edit(QStringLiteral("Short minutes"));
        QTest::qWait(100);
        state.reset();
        QVERIFY(serverMinutesBecome(note.id(), QStringLiteral("Short minutes")));
    }

    void resetClearsBothColumns()
    {
        // GIVEN a meeting with edited minutes stored
        const Note note = storedMeeting({{"minutes_text", "Old minutes"}, {"minutes_edited_at", "2026-05-12T10:00:00Z"}});
        MinutesSheetState state;
        state.open(m_scope, note, QStringLiteral("share_sheet"));
        QCOMPARE(state.text(), QStringLiteral("Old minutes"));

        // WHEN reset to the summary THEN both columns are cleared
        state.reset();
        QVERIFY(serverMinutesBecome(note.id(), QJsonValue()));
        QVERIFY(serverRow(note.id()).value("minutes_edited_at").isNull());
        QVERIFY(QTest::qWaitFor([&] { return m_scope->read(minutesSaveQueueProvider).idle(); }, 5000));
    }
};

QTEST_MAIN(TestMinutesBackend)
#include "tst_minutes_backend.moc"
