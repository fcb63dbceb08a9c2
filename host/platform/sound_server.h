#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <stdexcept>

namespace corvella {

// The step of reaching what the computer plays that failed, and the server's status for it.
class SoundServerError : public std::runtime_error
{
public:
    enum class Step { server, defaultOutput, monitorSource, format, captureStart, streamList };
    SoundServerError(Step step, int status);

    Step step() const { return m_step; }
    int status() const { return m_status; }
    // "<what failed> (<status>)".
    QString text() const;

private:
    Step m_step;
    int m_status;
};

// The source that hears what the default output plays, and the rate the server runs it at.
struct OutputMonitor
{
    QByteArray source;
    int rate = 0;
};

// A stream some client of the server records from one of its sources, with what the client says of itself.
struct RecordingStream
{
    // The client's process; 0 when it did not say.
    qint64 processId = 0;
    // "application.process.binary", "application.id" and "application.name"; empty when not given.
    QByteArray binary;
    QByteArray appId;
    QByteArray appName;
    // The source hears what an output plays rather than a microphone.
    bool fromMonitor = false;
};

// A stream from a source; closing it (or destroying it) stops its blocks before it returns.
class SoundStream
{
public:
    virtual ~SoundStream() = default;
    virtual void close() = 0;
};

// The desktop's sound server, reached over one connection kept open for the process.
class SoundServer : public QObject
{
    Q_OBJECT
public:
    // Samples of one block: mono 32-bit float at 32 kHz. Called on a thread of the server's, one block at a
    // time; the samples are valid only during the call.
    using BlockHandler = std::function<void(const float *samples, qsizetype frames)>;
    static constexpr int kRate = 32000;

    using QObject::QObject;
    ~SoundServer() override;

    // Throws SoundServerError (server, defaultOutput, monitorSource).
    virtual QCoro::Task<OutputMonitor> findOutputMonitor() = 0;
    // Records the source, converted by the server to kRate mono float. Throws SoundServerError (captureStart).
    virtual QCoro::Task<std::unique_ptr<SoundStream>> record(QByteArray source, BlockHandler handler) = 0;
    // Every stream that records from a source now, this program's own among them. Throws SoundServerError
    // (server, streamList).
    virtual QCoro::Task<QList<RecordingStream>> recordingStreams() = 0;
};

} // namespace corvella
