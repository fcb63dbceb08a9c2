#pragma once

// A save manager over hooks the test controls: clean-ups that can be held open, an upload queue and a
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

    SaveWorld()
    {
        VoiceMemoSaveManager::Hooks hooks;
        hooks.makePlaybackCopy = [this](QString rawPath, VoiceMemoSaveManager::Progress onProgress, double) {
            return makeCopy(this, gate, rawPath, std::move(onProgress));
        };
        hooks.looksEmpty = [this](QString) -> QCoro::Task<bool> {
            if (checkThrows)
                throw std::runtime_error("unreadable");
            co_return empty;
        };
        hooks.localEntry = [this](QString noteId) -> QCoro::Task<std::optional<LocalAudioEntry>> {
            if (!entries.contains(noteId))
                co_return std::nullopt;
            co_return entries.value(noteId);
        };
        hooks.uploadAudioKbps = [] { return kKbps; };
        hooks.signedInUserId = [this] { return userId; };
        hooks.isOnline = [this] { return online; };
        hooks.enqueueUpload = [this](QString noteId, QString user, QString path, double seconds, bool isMp3) -> QCoro::Task<> {
            if (enqueueThrows)
                throw std::runtime_error("queue box unavailable");
            enqueued.append({noteId, user, path, seconds, isMp3});
            co_return;
        };
        hooks.cancelUpload = [this](QString noteId) -> QCoro::Task<> {
            cancelled.append(noteId);
            co_return;
        };
        hooks.uploadNow = [this](QByteArray, QString noteId, double seconds, bool isMp3) -> QCoro::Task<bool> {
            uploadedNow.append({noteId, QString(), QString(), seconds, isMp3});
            co_return uploadSucceeds;
        };
        manager = std::make_unique<VoiceMemoSaveManager>(std::move(hooks));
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

    VoiceMemoSaveStep stepOf(const QString &noteId) const { return manager->stateOf(noteId).value().step; }

private:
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
