#pragma once

#include "domain/audio/store/local_audio_store.h"
#include "logging/log.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace corvella {

// A documents folder of its own, a clock that moves one second per reading, upload sources the test sets,
// and the log lines written while it lives.
struct StoreFixture
{
    QTemporaryDir documents;
    QSet<QString> queued;
    bool queueUnreadable = false;
    QSet<QString> notYetUploaded;
    QStringList invalidatedWaveforms;
    QStringList logged;
    qint64 clockSeconds = 1'700'000'000;

    StoreFixture()
    {
        setLogSink([this](const QString &line) { logged.append(line); });
    }
    ~StoreFixture() { setLogSink({}); }

    QString folder() const { return documents.path() + QStringLiteral("/voice_memos"); }
    QString pathOf(const QString &name) const { return folder() + QLatin1Char('/') + name; }

    std::unique_ptr<LocalAudioStore> makeStore(qint64 budget = LocalAudioStore::kBudgetBytes)
    {
        LocalAudioStore::Hooks hooks;
        hooks.queuedUploadNoteIds = [this]() -> QCoro::Task<QSet<QString>> {
            if (queueUnreadable)
                throw std::runtime_error("box unreadable");
            co_return queued;
        };
        hooks.notYetUploadedNoteIds = [this] { return notYetUploaded; };
        hooks.invalidateWaveform = [this](QString noteId) -> QCoro::Task<> {
            invalidatedWaveforms.append(noteId);
            co_return;
        };
        hooks.now = [this] { return Timestamp::fromUsecsSinceEpoch(++clockSeconds * 1'000'000, false); };
        return std::make_unique<LocalAudioStore>(documents.path(), std::move(hooks), budget);
    }

    void writeFile(const QString &path, const QByteArray &bytes) const
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write a fixture file");
    }

    QByteArray readFile(const QString &path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList linesContaining(const QString &text) const { return logged.filter(text); }
};

} // namespace corvella
