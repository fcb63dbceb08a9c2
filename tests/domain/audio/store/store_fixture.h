/*
 * Gives store tests a LocalAudioStore that works on real files in a temporary folder while its
 * surroundings are plain fields. makeStore hands the store a FixtureSurroundings that refers back
 * to the StoreFixture, so a test can change a field and the store sees it at its next call. The
 * fixture must therefore outlive each store it made and stay at one address.
 */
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

// Declared ahead because the two types refer to each other. The methods that touch the fixture's
// fields are defined below it, where it is complete.
struct StoreFixture;

// The fixture's upload sources, waveform log and clock, as the store reaches them.
class FixtureSurroundings final : public LocalAudioSurroundings
{
public:
    explicit FixtureSurroundings(StoreFixture &fixture)
        : m_fixture(fixture)
    {
    }

    QCoro::Task<QSet<QString>> queuedUploadNoteIds() override;
    QSet<QString> notYetUploadedNoteIds() const override;
    QCoro::Task<> invalidateWaveform(QString noteId) override;
    int uploadAudioKbps() const override { return 64; }
    Timestamp now() const override;

private:
    StoreFixture &m_fixture;
};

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
    // The sink captures this fixture, so it has to be replaced before the fixture goes.
    ~StoreFixture() { setLogSink({}); }

    QString folder() const { return documents.path() + QStringLiteral("/voice_memos"); }
    QString pathOf(const QString &name) const { return folder() + QLatin1Char('/') + name; }

    std::unique_ptr<LocalAudioStore> makeStore(qint64 budget = LocalAudioStore::kBudgetBytes)
    {
        return std::make_unique<LocalAudioStore>(documents.path(), std::make_unique<FixtureSurroundings>(*this), budget);
    }

    void writeFile(const QString &path, const QByteArray &bytes) const
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write a fixture file");
    }

    // Returns empty bytes for a file that cannot be opened as well as for an empty one.
    QByteArray readFile(const QString &path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList linesContaining(const QString &text) const { return logged.filter(text); }
};

inline QCoro::Task<QSet<QString>> FixtureSurroundings::queuedUploadNoteIds()
{
    if (m_fixture.queueUnreadable)
        throw std::runtime_error("box unreadable");
    co_return m_fixture.queued;
}

inline QSet<QString> FixtureSurroundings::notYetUploadedNoteIds() const
{
    return m_fixture.notYetUploaded;
}

inline QCoro::Task<> FixtureSurroundings::invalidateWaveform(QString noteId)
{
    m_fixture.invalidatedWaveforms.append(noteId);
    co_return;
}

inline Timestamp FixtureSurroundings::now() const
{
    // Advances before it reads: the first call gives 1,700,000,001 seconds, so no two readings are
    // equal.
    return Timestamp::fromUsecsSinceEpoch(++m_fixture.clockSeconds * 1'000'000, false);
}

} // namespace corvella
