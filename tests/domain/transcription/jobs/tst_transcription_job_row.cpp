/*
 * Feeds literal values to the pure conversions around transcription jobs, so no backend, sign-in
 * or client object is needed. The tests share no state and can run in any order. Table rows pair
 * an input with its expected result, and the error text of a parsed row is held to the same
 * expectations as plainBackendText, which ties the two together.
 */
#include "domain/transcription/jobs/transcription_job_row.h"
#include "domain/transcription/jobs/transcription_jobs_client.h"

#include <QTest>

using namespace corvella;

// Lets the enum be stored in a test table column. The macro belongs at global scope, before the
// first use, hence the qualified name.
Q_DECLARE_METATYPE(corvella::JobStatusAction)

// What the client makes of a job row: the action of each status, counts and texts as a view gets them, and
// the storage path and time cut-off the job queries are built from.
class TestTranscriptionJobRow : public QObject
{
    Q_OBJECT

private slots:
    void statusAction_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<JobStatusAction>("action");
        QTest::newRow("processing") << "processing" << JobStatusAction::countsOnly;
        // A status the client does not know is treated like "processing": only the counts are
        // taken, and it is not mistaken for a failure or an end.
        QTest::newRow("unknown status") << "queued" << JobStatusAction::countsOnly;
        QTest::newRow("transcribing") << "transcribing" << JobStatusAction::transcribing;
        QTest::newRow("refining") << "refining" << JobStatusAction::refining;
        QTest::newRow("completed") << "completed" << JobStatusAction::completed;
        QTest::newRow("error") << "error" << JobStatusAction::failed;
        QTest::newRow("cancelled") << "cancelled" << JobStatusAction::cancelled;
    }

    void statusAction()
    {
        QFETCH(QString, status);
        QFETCH(JobStatusAction, action);
        QCOMPARE(jobStatusAction(status), action);
    }

    void rowFields()
    {
        const TranscriptionJobRow row = TranscriptionJobRow::fromJson(
            {{"id", "j"}, {"status", "transcribing"}, {"note_id", QJsonValue::Null}, {"completed_chunks", 2},
             {"created_at", "2026-01-02T03:04:05.123456+00:00"}});
        // An explicit JSON null reads as no value rather than as an empty id.
        QCOMPARE(row.noteId, std::optional<QString>());
        QCOMPARE(row.completedChunks, std::optional<int>(2));
        // A missing count stays missing, so the follower keeps the count it had.
        QCOMPARE(row.totalChunks, std::optional<int>());
        // Has to come before the dereference below: on failure it leaves the test, so an empty
        // value is never read.
        QVERIFY(row.createdAt.has_value());
        // QDateTime holds milliseconds, so .123456 is cut to 123.
        QCOMPARE(row.createdAt->toUTC(), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 123), Qt::UTC));
    }

    void plainText_data()
    {
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "No speech in the audio." << "No speech in the audio.";
        QTest::newRow("markup removed") << "<b>Failed</b> <a href=\"http://x\">see</a>" << "Failed see";
        // Only the bracket goes. The spaces on both sides of it stay, hence two in the result.
        QTest::newRow("lone bracket") << "a < b" << "a  b";
        QTest::newRow("entities") << "Tom &amp; Ann&#39;s" << "Tom & Ann's";
        QTest::newRow("control characters") << QString("bad\u0007 text\n") << "bad text";
        // Nothing is left to show, which plainText() expects to become a missing error message in
        // the row, not an empty one.
        QTest::newRow("only markup") << "<br/>" << "";
    }

    void plainText()
    {
        QFETCH(QString, sent);
        QFETCH(QString, shown);
        QCOMPARE(plainBackendText(sent), shown);
        const TranscriptionJobRow row = TranscriptionJobRow::fromJson({{"id", "j"}, {"error_message", sent}});
        QCOMPARE(row.errorMessage, shown.isEmpty() ? std::optional<QString>() : std::optional<QString>(shown));
    }

    void longTextIsCut()
    {
        const QString shown = plainBackendText(QString(1000, QLatin1Char('x')));
        // The limit includes the ellipsis: at most 400 characters of text and one for the mark.
        QVERIFY(shown.size() <= 401);
        QVERIFY(shown.endsWith(QStringLiteral("…")));
    }

    void retryCopyPath_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("noteId");
        QTest::addColumn<QString>("path"); // empty: refused
        const QString user = QStringLiteral("6f1c2a9e-3b7d-4c1e-9a2f-0d4e5b6c7a8b");
        const QString note = QStringLiteral("0b5e9c3a-1d2f-4e6a-8b7c-9d0e1f2a3b4c");
        QTest::newRow("both UUIDs") << user << note << user + "/voice_memo_retries/" + note + ".mp3";
        // Joined into the path, this id would step out of the user's own folder, so it has to be
        // refused rather than cleaned up.
        QTest::newRow("note id climbing out") << user << "../" + note << "";
        // A valid UUID at the start is not enough; the whole id has to be one, or the slash would
        // add a folder level.
        QTest::newRow("note id with a slash") << user << note + "/x" << "";
        QTest::newRow("empty user") << "" << note << "";
    }

    void retryCopyPath()
    {
        QFETCH(QString, userId);
        QFETCH(QString, noteId);
        QFETCH(QString, path);
        const std::optional<QString> made = TranscriptionJobsClient::retryCopyPath(userId, noteId);
        // A refusal comes back as no value and is folded to an empty string to match the table.
        QCOMPARE(made.value_or(QString()), path);
    }

    // The window is measured back from now in UTC, whatever the local zone.
    void orphanCutoffIsUtc()
    {
        // 04:00 at nine hours ahead is 19:00 UTC on 28 February. The expected 13:00 lies six hours
        // before that, so the date changes as well as the hour.
        const QDateTime now(QDate(2026, 3, 1), QTime(4, 0), Qt::OffsetFromUTC, 3600 * 9);
        QCOMPARE(TranscriptionJobsClient::orphanCutoff(now), QStringLiteral("2026-02-28T13:00:00.000Z"));
    }
};

QTEST_GUILESS_MAIN(TestTranscriptionJobRow)
#include "tst_transcription_job_row.moc"
