// The import banner against the stand-in backend: a note whose job is three parts of eight in shows "Part 3 of
// 8", and Cancel leaves the page and cancels the job there; another user's job stays out of reach.
#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_fixture.h"
#include "features/notes/detail/note_detail_screen_state.h"
#include "features/notes/import_banner/import_status_banner_state.h"
#include "domain/transcription/jobs/transcription_jobs_client.h"
#include "signed_in_client.h"
#include "core/widgets/snack_bar_messenger.h"
#include "core/widgets/app_toast.h"

#include <QSignalSpy>
#include <QTest>

using namespace corvella;

class TestImportStatusBannerBackend : public QObject
{
    Q_OBJECT

private:
    test::BackendFixture m_backend;
    std::unique_ptr<BackendClient> m_client;
    QString m_userId;

    // A processing note of the user's, without text.
    Note storeNote()
    {
        const QJsonObject row = *awaitTask(m_client->from("notes")
                                               .insert(QJsonObject{{"title", "Import"}, {"transcription_status", "processing"},
                                                                   {"audio_duration_seconds", 600}})
                                               .select()
                                               .single()
                                               .execute())
                                     .row();
        return Note::fromJson(row);
    }

    // The server writes job rows; the test stands in for it with the service key.
    QString storeJob(const QString &userId, const QString &noteId, int done, int total)
    {
        const auto reply = m_backend.requestJson("POST", "/rest/v1/transcription_jobs",
                                                 QJsonObject{{"user_id", userId}, {"note_id", noteId}, {"status", "transcribing"},
                                                             {"completed_chunks", done}, {"total_chunks", total}},
                                                 m_backend.serviceKey(), {{"Prefer", "return=representation"}});
        const QJsonArray rows = reply.array();
        return rows.isEmpty() ? reply.object().value("id").toString() : rows.first().toObject().value("id").toString();
    }

    QString jobStatus(const QString &jobId)
    {
        const auto reply = m_backend.request("GET", "/rest/v1/transcription_jobs?select=status&id=eq." + jobId, {},
                                             m_backend.serviceKey());
        return reply.array().isEmpty() ? QString() : reply.array().first().toObject().value("status").toString();
    }

    // The stand-in's job table; the notes list only counts its refreshes, and a failure shows as the app's toast.
    class StandInCalls final : public ImportBannerCalls
    {
    public:
        StandInCalls(TranscriptionJobsClient &jobs, int &refreshes)
            : m_jobs(jobs)
            , m_refreshes(refreshes)
        {
        }
        QCoro::Task<std::optional<TranscriptionJobRow>> newestJob(QString noteId) override
        {
            return m_jobs.newestJobOfNote(noteId);
        }
        QCoro::Task<> cancelJob(QString jobId) override { return m_jobs.cancel(jobId); }
        QCoro::Task<> refreshNotes() override
        {
            ++m_refreshes;
            co_return;
        }
        void showError(QQuickItem *near, QString message) override
        {
            if (near)
                AppToast::error(near, message);
        }

    private:
        TranscriptionJobsClient &m_jobs;
        int &m_refreshes;
    };

    ImportBannerServices services(TranscriptionJobsClient &jobs, int &refreshes)
    {
        ImportBannerServices s;
        s.calls = std::make_shared<StandInCalls>(jobs, refreshes);
        s.now = [] { return QDateTime::currentDateTimeUtc(); };
        return s;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        m_client = test::signedInClient(m_backend, QStringLiteral("imports@example.com"), m_userId);
        QVERIFY(!m_userId.isEmpty());
    }

    void cleanupTestCase() { m_client.reset(); }

    void aJobThreePartsInIsShownAndCancelledThere()
    {
        // GIVEN a note whose newest job has 3 of 8 parts done
        const Note note = storeNote();
        storeJob(m_userId, note.id(), 1, 8);
        QTest::qWait(20);
        const QString jobId = storeJob(m_userId, note.id(), 3, 8);
        QVERIFY(!jobId.isEmpty());
        TranscriptionJobsClient jobs(*m_client);
        int refreshes = 0;
        NoteDetailScreenState page;
        ImportStatusBannerState banner(services(jobs, refreshes));
        banner.setNote(note);
        banner.setPage(&page);
        banner.start();

        // THEN the banner reads the parts
        QTRY_COMPARE(banner.headline(), QStringLiteral("Part 3 of 8"));
        QVERIFY(*banner.fraction() >= 3.0 / 8 * 0.95 - 1e-9);

        // WHEN Cancel is pressed THEN the page is left and the job is cancelled at the stand-in
        QSignalSpy left(&page, &NoteDetailScreenState::leaveRequested);
        awaitTask(banner.cancelJob());
        QCOMPARE(left.size(), 1);
        QCOMPARE(jobStatus(jobId), QStringLiteral("cancelled"));
        QCOMPARE(refreshes, 1);
    }

    void anotherUsersJobIsNotRead()
    {
        QString strangerId;
        auto stranger = test::signedInClient(m_backend, QStringLiteral("someone@example.com"), strangerId);
        const Note note = storeNote();
        const QString jobId = storeJob(m_userId, note.id(), 2, 4);
        TranscriptionJobsClient theirs(*stranger);
        QVERIFY(!awaitTask(theirs.newestJobOfNote(note.id())));
        try {
            awaitTask(theirs.cancel(jobId));
        } catch (const std::exception &) {
        }
        QCOMPARE(jobStatus(jobId), QStringLiteral("transcribing"));
    }
};

QTEST_MAIN(TestImportStatusBannerBackend)
#include "tst_import_status_banner_backend.moc"
