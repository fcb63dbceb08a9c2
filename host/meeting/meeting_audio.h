#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QVariant>

#include <QCoro/QCoroTask>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace corvella {

class HostChannel;
class MeetingAudioBlocks;
class MeetingAudioFile;
class MeetingAudioFiles;
class Preferences;
class SoundServer;
class SoundStream;

// Records what the computer plays (the other side of a call held in any program) while the app records the
// microphone, into a file of its own that the app mixes in. The app drives it over "corvella/mac_audio" at
// every start, pause, resume, cut and end of a recording. It keeps what the mix needs: how far into the
// recording the capture really began (a capture that failed may start later, on retry) and whether anything
// was heard at all.
class MeetingAudio : public QObject
{
    Q_OBJECT
public:
    // frames of heard sound that make a capture count as heard: one second.
    static constexpr qint64 kHeardFrames = 32000;

    // Nothing is owned. privateFolder: the app's private temporary folder, the only place files are made.
    // nowMs: a monotonic clock in milliseconds.
    MeetingAudio(SoundServer &server, MeetingAudioFiles &files, Preferences &preferences, QString privateFolder,
                 std::function<qint64()> nowMs, QObject *parent = nullptr);
    ~MeetingAudio() override;

    // Answers the app's calls on the channel from now on.
    void registerOn(HostChannel &channel);
    QCoro::Task<QVariant> handle(QString method, QVariant argument);

    // "start": ends a running capture, then captures into path. Whether the capture runs.
    QCoro::Task<bool> requestStart(QString path);
    // "stop": the finished capture's {"path", "offsetMs", "heard"}, or null when none ran.
    QVariant stopForMix();
    void pause();
    void resume();
    // Whether the capture so far (or the one just ended) counts as heard.
    bool heardSound();
    // A short trial capture in a file of its own, removed afterwards; true at once while a capture runs.
    QCoro::Task<bool> probe();
    // Starts the capture that could not start before, if there is one.
    QCoro::Task<> retry();
    // Milliseconds of the recording so far, pauses excluded.
    qint64 recordedSoFarMs() const;

    bool capturing() const { return bool(m_file); }
    std::optional<QString> pendingPath() const { return m_pendingPath; }
    bool paused() const { return m_paused.load(); }

    // Whether the app may have the host capture into path: a new meeting_<digits>.caf right in the folder.
    static bool acceptedPath(const QString &folder, const QString &path);

signals:
    // The capture runs (true) or could not start (false); the shell shows it.
    void capturingChanged(bool on);

private:
    QCoro::Task<> start(QString path);
    void fail(std::shared_ptr<MeetingAudioFile> file, const QString &path);
    std::optional<QString> stop();
    void onCapture(const std::function<void()> &step);

    SoundServer &m_server;
    MeetingAudioFiles &m_files;
    Preferences &m_preferences;
    QString m_folder;
    std::function<qint64()> m_nowMs;
    QThread m_io;
    MeetingAudioBlocks *m_blocks = nullptr;
    std::unique_ptr<SoundStream> m_stream;
    std::shared_ptr<MeetingAudioFile> m_file;
    std::optional<QString> m_path;
    std::atomic<bool> m_paused = false;
    std::optional<qint64> m_startedAt;
    std::optional<qint64> m_pausedAt;
    qint64 m_pausedTotal = 0;
    std::optional<QString> m_pendingPath;
    qint64 m_offsetMs = 0;
    // Every start and stop moves it on; a start that finds it moved when its steps come back was overtaken.
    quint64 m_generation = 0;
};

} // namespace corvella
