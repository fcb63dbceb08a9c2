#pragma once

#include "audio/audio_player.h"
#include "features/audio/trim_sheet/trim_rules.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace corvella {

class AudioTrimService;
class LocalAudioStore;
class RequestCounter;
class WaveformCache;

// What the trim sheet works with; none is owned, all outlive the sheet.
struct AudioTrimSheetServices
{
    // Reached only when saving or restoring, since opening the store starts the app's upload machinery.
    std::function<LocalAudioStore *()> store;
    AudioTrimService *trimmer = nullptr;
    WaveformCache *waveforms = nullptr;
    // Raised after the note's audio changed, so that its players and waveforms read it again.
    RequestCounter *audioRevision = nullptr;
    // The preview's own player, apart from the note's.
    AudioPlayerFactory makePlayer;
};

// What the sheet opens on: the note, its original recording (never the trimmed copy), the recording's length,
// the stored range and whether the note already has a transcript.
struct AudioTrimSheetInputs
{
    QString noteId;
    QString filePath;
    double durationSeconds = 0;
    std::optional<qint64> savedStartMs;
    std::optional<qint64> savedEndMs;
    bool hasText = false;
};

// One open trim sheet: the handles, the playhead, the preview of the kept range, and Save, Reset and Cancel.
// The original recording is never touched; the kept range goes into the note's local audio entry and a
// trimmed copy is cut beside the original. The view closes the sheet when asked (closeRequested) and asks
// before throwing moved handles away (discardConfirmationRequested, answered with answerDiscard).
class AudioTrimSheetState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qint64 totalMs READ totalMs CONSTANT)
    Q_PROPERTY(qint64 startMs READ startMs NOTIFY rangeChanged)
    Q_PROPERTY(qint64 endMs READ endMs NOTIFY rangeChanged)
    Q_PROPERTY(qint64 playheadMs READ playheadMs NOTIFY playheadChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(bool saveFailed READ saveFailed NOTIFY savingChanged)
    Q_PROPERTY(bool dirty READ dirty NOTIFY rangeChanged)
    Q_PROPERTY(bool trimmable READ trimmable CONSTANT)
    Q_PROPERTY(bool openedWithSavedRange READ openedWithSavedRange CONSTANT)
    Q_PROPERTY(bool showTranscribedNotice READ showTranscribedNotice CONSTANT)
    Q_PROPERTY(bool closesFreely READ closesFreely NOTIFY closesFreelyChanged)
    Q_PROPERTY(QString noteId READ noteId CONSTANT)
    Q_PROPERTY(QString filePath READ filePath CONSTANT)

public:
    // How often the preview's position moves the playhead while it plays.
    static constexpr int kPositionPollMs = 50;

    AudioTrimSheetState(AudioTrimSheetServices services, AudioTrimSheetInputs inputs, QObject *parent = nullptr);
    ~AudioTrimSheetState() override;

    qint64 totalMs() const { return m_totalMs; }
    qint64 startMs() const { return m_range.startMs; }
    qint64 endMs() const { return m_range.endMs; }
    qint64 playheadMs() const { return m_playheadMs; }
    bool playing() const { return m_playing; }
    bool saving() const { return m_saving; }
    bool saveFailed() const { return m_saveFailed; }
    bool dirty() const;
    bool trimmable() const { return trim_rules::canTrim(m_totalMs); }
    bool openedWithSavedRange() const { return m_inputs.savedStartMs && m_inputs.savedEndMs; }
    bool showTranscribedNotice() const { return m_inputs.hasText; }
    bool closesFreely() const { return !m_saving && !dirty(); }
    QString noteId() const { return m_inputs.noteId; }
    QString filePath() const { return m_inputs.filePath; }

    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void seek(qint64 milliseconds);
    // side: true for the start handle.
    Q_INVOKABLE void dragHandle(bool startHandle, qint64 milliseconds);
    Q_INVOKABLE void rewindToStart();
    Q_INVOKABLE void save();
    // "Reset" and "Restore original": clears the stored range and the trimmed copy at once.
    Q_INVOKABLE void reset();
    // Cancel, and any other way of closing while the sheet does not close freely.
    Q_INVOKABLE void requestClose();
    Q_INVOKABLE void answerDiscard(bool discard);
    Q_INVOKABLE static QString formatTime(qint64 milliseconds) { return trim_rules::formatTrimTime(milliseconds); }

    // Awaitable forms, for code and tests.
    QCoro::Task<> saveAndWait();
    QCoro::Task<> resetAndWait(bool closeAfter);

signals:
    void rangeChanged();
    void playheadChanged();
    void playingChanged();
    void savingChanged();
    void closesFreelyChanged();
    void closeRequested();
    void discardConfirmationRequested();

private:
    void setRange(trim_rules::TrimRange range);
    void setPlayhead(qint64 milliseconds);
    void setSaving(bool saving, bool failed);
    void onPosition(qint64 milliseconds);
    void seekPlayer(qint64 milliseconds);
    void pausePlayer();
    bool servicesReady() const;

    AudioTrimSheetServices m_services;
    AudioTrimSheetInputs m_inputs;
    qint64 m_totalMs = 0;
    trim_rules::TrimRange m_range;
    qint64 m_playheadMs = 0;
    bool m_playing = false;
    bool m_saving = false;
    bool m_saveFailed = false;
    std::unique_ptr<AudioPlayer> m_player;
    qint64 m_lastPosition = 0;
    QTimer m_positionPoll;
};

} // namespace corvella
