#pragma once

// A save manager over fakes the test controls: clean-ups that can be held open, an upload queue and a
// foreground upload that record what they were given, and a local audio store made of real files.

#include "await_task.h"
#include "coro/next_emission.h"
#include "domain/audio/save/voice_memo_save_manager.h"
#include "test_gate.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTemporaryDir>

#include <QCoroTask>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

namespace corvella::test {

struct Enqueued
{
    QString noteId;
    QString userId;
    QString path;
    double seconds = 0;
    bool isMp3 = false;
};

enum class CleanUp { copy, none, throws };

class SaveWorld
{
public:
    static constexpr int kKbps = 64;

    QTemporaryDir dir;
    CleanUp cleanUp = CleanUp::copy;
    QList<double> progressReports;
    bool holdCleanUp = false;
    // Another step that waits for the gate: "integrity check" or "enqueue"; none when empty.
    QString holdAt;
    int cleanUps = 0;
    bool empty = false;
    bool checkThrows = false;
    std::optional<QString> userId = QStringLiteral("user-1");
    bool online = true;
    bool enqueueThrows = false;
    bool uploadSucceeds = true;
    QList<Enqueued> enqueued;
    QStringList cancelled;
    QList<Enqueued> uploadedNow;
    QHash<QString, LocalAudioEntry> entries;
    // Held clean-ups wait for it.
    std::shared_ptr<TestGate> gate = std::make_shared<TestGate>();
    std::unique_ptr<VoiceMemoSaveManager> manager;
    // Every state published, per note, in order.
    QHash<QString, QList<VoiceMemoSaveState>> published;

    // The world's clean-ups, integrity check and local audio store as the manager sees them.
    class Recordings : public SaveRecordings
    {
    public:
        explicit Recordings(SaveWorld &world)
            : m_world(world)
        {
        }
        QCoro::Task<std::optional<QString>> makePlaybackCopy(QString rawPath, Progress onProgress, double) override
        {
            return makeCopy(&m_world, m_world.gate, rawPath, std::move(onProgress));
        }
        QCoro::Task<bool> looksEmpty(QString) override
        {
            if (m_world.checkThrows)
                throw std::runtime_error("unreadable");
            const bool empty = m_world.empty;
            co_await m_world.hold(QStringLiteral("integrity check"));
            co_return empty;
        }
        QCoro::Task<std::optional<LocalAudioEntry>> localEntry(QString noteId) override
        {
            if (!m_world.entries.contains(noteId))
                co_return std::nullopt;
            co_return m_world.entries.value(noteId);
        }
        int uploadAudioKbps() const override { return kKbps; }
        void localAudioChanged() override {}

    private:
        SaveWorld &m_world;
    };

    // The world's session, connection, upload queue and foreground upload as the manager sees them.
    class Uploads : public SaveUploads
    {
    public:
        explicit Uploads(SaveWorld &world)
            : m_world(world)
        {
        }
        std::optional<QString> signedInUserId() const override { return m_world.userId; }
        bool isOnline() const override { return m_world.online; }
        QCoro::Task<> enqueueUpload(QString noteId, QString user, QString path, double seconds, bool isMp3) override
        {
            if (m_world.enqueueThrows)
                throw std::runtime_error("queue box unavailable");
            m_world.enqueued.append({noteId, user, path, seconds, isMp3});
            co_await m_world.hold(QStringLiteral("enqueue"));
        }
        QCoro::Task<> cancelUpload(QString noteId) override
        {
            m_world.cancelled.append(noteId);
            co_return;
        }
        QCoro::Task<bool> uploadNow(QByteArray, QString noteId, double seconds, bool isMp3) override
        {
            m_world.uploadedNow.append({noteId, QString(), QString(), seconds, isMp3});
            co_return m_world.uploadSucceeds;
        }

    private:
        SaveWorld &m_world;
    };

    SaveWorld()
    {
        manager = std::make_unique<VoiceMemoSaveManager>(std::make_unique<Recordings>(*this), std::make_unique<Uploads>(*this));
        QObject::connect(manager.get(), &VoiceMemoSaveManager::stateChanged, [this](const QString &noteId) {
            published[noteId].append(*manager->stateOf(noteId));
        });
    }

    // A raw recording of the note in the temporary folder.
    QString rawPath(const QString &noteId) const { return dir.filePath(noteId + QStringLiteral(".m4a")); }

    QString writeFile(const QString &path, qsizetype bytes) const
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write test file");
        file.write(QByteArray(bytes, 'a'));
        return path;
    }

    // A local audio entry whose raw file exists, with or without a complete playback copy beside it.
    void storeEntry(const QString &noteId, double seconds, bool completeCopy)
    {
        LocalAudioEntry entry;
        entry.noteId = noteId;
        entry.filePath = writeFile(rawPath(noteId), 4096);
        entry.durationSeconds = seconds;
        if (completeCopy)
            writeFile(entry.playbackEnhancedPath(), qsizetype(seconds * kKbps * 125));
        entries.insert(noteId, entry);
    }

    // Ends at once unless the step is the one held. A coroutine of its own that touches neither the fakes nor
    // the manager, since both may be gone when the gate opens.
    QCoro::Task<> hold(const QString &step) { return passGate(holdAt == step ? gate : nullptr); }

    VoiceMemoSaveStep stepOf(const QString &noteId) const { return manager->stateOf(noteId).value().step; }

private:
    static QCoro::Task<> passGate(std::shared_ptr<TestGate> held)
    {
        if (!held || held->isOpen)
            co_return;
        auto opening = nextEmission(held.get(), &TestGate::opened);
        co_await opening;
    }

    static QCoro::Task<std::optional<QString>> makeCopy(SaveWorld *world, std::shared_ptr<TestGate> gate, QString rawPath,
                                                        VoiceMemoSaveManager::Progress onProgress)
    {
        ++world->cleanUps;
        for (double fraction : std::as_const(world->progressReports))
            onProgress(fraction);
        if (world->holdCleanUp && !gate->isOpen) {
            auto opening = nextEmission(gate.get(), &TestGate::opened);
            co_await opening;
        }
        switch (world->cleanUp) {
        case CleanUp::copy: {
            const QString copy = rawPath.chopped(4) + QStringLiteral(".playback.mp3");
            world->writeFile(copy, 2048);
            co_return copy;
        }
        case CleanUp::none:
            co_return std::nullopt;
        case CleanUp::throws:
            break;
        }
        throw std::runtime_error("ffmpeg crashed");
    }
};

} // namespace corvella::test
