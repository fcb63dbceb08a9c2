#pragma once

#include "await_task.h"
#include "background_transfer/fake_transfer_service.h"
#include "boxes/box_store.h"
#include "domain/audio/background_upload/audio_upload_service.h"
#include "domain/audio/upload_queue/upload_queue.h"

#include <QFile>
#include <QTest>
#include <QTemporaryDir>
#include <QUuid>

#include <memory>

namespace corvella::test {

// The upload service over a fake transfer service, a real queue in a temporary box store and a session,
// object store and note columns a test controls.
struct UploadServiceWorld
{
    QTemporaryDir dir;
    BoxStore boxes{dir.filePath(QStringLiteral("boxes"))};
    UploadQueue queue{boxes};
    FakeTransferService transfers;
    QDateTime clock = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    std::optional<Session> session;
    // What a refresh gives; none with refreshFails throws.
    std::optional<Session> refreshed;
    bool refreshFails = false;
    int refreshes = 0;
    QStringList removedObjects;
    // Per note id; written unless said otherwise.
    QHash<QString, VoiceMemoColumnsWrite> columnsAnswer;
    QStringList columnsWritten;
    // Notes whose row still waits in the offline outbox.
    QSet<QString> outboxNotes;
    QList<UploadOutcome> outcomes;
    std::unique_ptr<AudioUploadService> service;

    // The world's session as the service sees it.
    class Sessions : public UploadSessionSource
    {
    public:
        explicit Sessions(UploadServiceWorld &world)
            : m_world(world)
        {
        }
        std::optional<Session> currentSession() const override { return m_world.session; }
        QCoro::Task<std::optional<Session>> refreshSession() override
        {
            ++m_world.refreshes;
            if (m_world.refreshFails)
                throw std::runtime_error("refresh refused");
            if (m_world.refreshed)
                m_world.session = m_world.refreshed;
            co_return m_world.refreshed;
        }

    private:
        UploadServiceWorld &m_world;
    };

    // The world's object store, outbox and note columns as the service sees them.
    class Backend : public VoiceMemoUploadBackend
    {
    public:
        explicit Backend(UploadServiceWorld &world)
            : m_world(world)
        {
        }
        QCoro::Task<> removeObject(QString path) override
        {
            m_world.removedObjects << path;
            co_return;
        }
        QCoro::Task<bool> noteWaitsInOutbox(QString, QString noteId) override
        {
            co_return m_world.outboxNotes.contains(noteId);
        }
        QCoro::Task<VoiceMemoColumnsWrite> writeColumns(QString noteId, QString, double) override
        {
            const VoiceMemoColumnsWrite answer = m_world.columnsAnswer.value(noteId, VoiceMemoColumnsWrite::written);
            if (answer == VoiceMemoColumnsWrite::written)
                m_world.columnsWritten << noteId;
            co_return answer;
        }

    private:
        UploadServiceWorld &m_world;
    };

    UploadServiceWorld()
    {
        session = sessionFor(QStringLiteral("11111111-1111-4111-8111-111111111111"), QStringLiteral("token-1"), 3600);
        AudioUploadService::Options options;
        options.target.backendUrl = QStringLiteral("https://backend.example");
        options.target.anonKey = QStringLiteral("anon-key");
        options.now = [this] { return clock; };
        options.authRerunPollInterval = std::chrono::milliseconds(5);
        options.authRerunClearTimeout = std::chrono::milliseconds(50);
        options.authRerunSettleDelay = std::chrono::milliseconds(5);
        service = std::make_unique<AudioUploadService>(queue, transfers, std::make_unique<Sessions>(*this),
                                                       std::make_unique<Backend>(*this), std::move(options));
        QObject::connect(service.get(), &AudioUploadService::outcome, service.get(),
                         [this](const UploadOutcome &outcome) { outcomes << outcome; });
    }

    Session sessionFor(const QString &userId, const QString &token, qint64 secondsLeft) const
    {
        Session made;
        made.accessToken = token;
        made.refreshToken = QStringLiteral("refresh");
        made.expiresAt = clock.toSecsSinceEpoch() + secondsLeft;
        made.user.id = userId;
        return made;
    }

    QString userId() const { return session ? session->user.id : QString(); }

    // A recording file of this world.
    QString recording(const QByteArray &bytes = "audio")
    {
        const QString path = dir.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".m4a"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    static QString newNoteId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

    // Enqueues a voice memo of a new note; gives its note id.
    QString enqueueNote(double duration = 12.5)
    {
        const QString noteId = newNoteId();
        awaitTask(service->enqueueVoiceMemoUpload(noteId, userId(), recording(), duration, false));
        return noteId;
    }

    std::optional<UploadJob> job(const QString &taskId) { return awaitTask(queue.get(taskId)); }

    // Gives the work started by an update time to run, where a test checks that it changed nothing.
    static void settle(int ms = 200) { QTest::qWait(ms); }
    // Waits until that many outcomes were broadcast in all.
    bool waitForOutcomes(int count) { return QTest::qWaitFor([&] { return outcomes.size() >= count; }, 5000); }
};

} // namespace corvella::test
