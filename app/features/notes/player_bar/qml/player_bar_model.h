#pragma once

#include "core/state/property_group_values.h"
#include "features/notes/player_bar/dock_size_reporter.h"
#include "features/notes/player_bar/player_bar_session.h"
#include "features/notes/player_bar/player_bar_transcription.h"
#include "features/notes/player_bar/qml/transcribe_row_model.h"
#include "features/notes/player_bar/waveform_scrub.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariantMap>

#include <memory>

namespace corvella {

class MotionPreference;

// The player bar's object in QML: given the note (as its row) and whether the page hosts a dock, it says which
// view to show and carries the controls' intents to the note's player.
class PlayerBarModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(VoiceMemoPlayerBarModel)
    Q_PROPERTY(QVariantMap noteRow READ noteRow WRITE setNoteRow NOTIFY noteRowChanged)
    Q_PROPERTY(bool hasDock READ hasDock WRITE setHasDock NOTIFY hasDockChanged)
    Q_PROPERTY(bool transcribing READ transcribing WRITE setTranscribing NOTIFY transcribingChanged)
    Q_PROPERTY(QString noteId READ noteId NOTIFY noteChanged)
    Q_PROPERTY(QString view READ view NOTIFY viewChanged)
    Q_PROPERTY(bool inlineCard READ inlineCard NOTIFY viewChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY playbackChanged)
    Q_PROPERTY(double positionMs READ positionMs NOTIFY positionChanged)
    Q_PROPERTY(double durationMs READ durationMs NOTIFY playbackChanged)
    Q_PROPERTY(double speed READ speed NOTIFY playbackChanged)
    Q_PROPERTY(double progress READ progress NOTIFY positionChanged)
    Q_PROPERTY(QString fetch READ fetch NOTIFY fetchChanged)
    // -1 while no progress is known.
    Q_PROPERTY(double fetchProgress READ fetchProgress NOTIFY fetchChanged)
    Q_PROPERTY(QString fetchError READ fetchError NOTIFY fetchChanged)
    Q_PROPERTY(QString audioPath READ audioPath NOTIFY audioFileChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY viewChanged)
    Q_PROPERTY(bool trimmed READ trimmed NOTIFY audioFileChanged)
    Q_PROPERTY(bool dockExpanded READ dockExpanded WRITE setDockExpanded NOTIFY dockExpandedChanged)
    // The user asked for reduced motion: the bar's animations take no time.
    Q_PROPERTY(bool reducedMotion READ reducedMotion NOTIFY reducedMotionChanged)
    // The note's stored length, for the download chip; 0 when unknown.
    Q_PROPERTY(double noteDurationMs READ noteDurationMs NOTIFY noteChanged)
    // The context row under the full bar: transcription and where the recording is stored.
    Q_PROPERTY(corvella::TranscribeRowModel *row READ row CONSTANT)

public:
    explicit PlayerBarModel(QObject *parent = nullptr);
    ~PlayerBarModel() override;

    QVariantMap noteRow() const { return m_row; }
    void setNoteRow(const QVariantMap &row);
    bool hasDock() const { return m_hasDock; }
    void setHasDock(bool hasDock);
    bool transcribing() const { return m_transcribing; }
    void setTranscribing(bool transcribing);

    QString noteId() const;
    QString view() const;
    bool inlineCard() const;
    bool isPlaying() const;
    double positionMs() const;
    double durationMs() const;
    double speed() const;
    double progress() const;
    QString fetch() const;
    double fetchProgress() const;
    QString fetchError() const;
    QString audioPath() const;
    bool busy() const;
    bool trimmed() const;
    bool dockExpanded() const;
    void setDockExpanded(bool expanded);
    double noteDurationMs() const;
    bool reducedMotion() const;
    TranscribeRowModel *row() { return &m_rowModel; }
    PlayerBarTranscription *transcription() const { return m_transcription.get(); }

    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void seek(double positionMs);
    Q_INVOKABLE void back();
    Q_INVOKABLE void forward();
    Q_INVOKABLE void setSpeed(double speed);
    Q_INVOKABLE void tapChip();
    Q_INVOKABLE void toggleDock();
    Q_INVOKABLE void downloadAndPlay();
    Q_INVOKABLE void retryDownload(bool playWhenDone);
    Q_INVOKABLE void cancelDownload();
    // The dock's laid-out size; passed on only when it changed.
    Q_INVOKABLE void dockLaidOut(double width, double height);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void noteRowChanged();
    void hasDockChanged();
    void transcribingChanged();
    // The note the bar plays: its id and its stored length.
    void noteChanged();
    // Which view shows, and whether the bar is busy.
    void viewChanged();
    // Playing or not, how long and how fast.
    void playbackChanged();
    // Where playback is, which moves on while it plays.
    void positionChanged();
    // The download of the cloud copy.
    void fetchChanged();
    // The file on this device and whether it was trimmed.
    void audioFileChanged();
    void dockExpandedChanged();
    void reducedMotionChanged();

private:
    void rebuild();
    void followBar();
    // Emits the signal of each group whose values changed.
    void refresh();

    QVariantMap m_row;
    bool m_hasDock = false;
    bool m_transcribing = false;
    bool m_complete = false;
    std::unique_ptr<PlayerBarSession> m_session;
    std::unique_ptr<PlayerBarTranscription> m_transcription;
    TranscribeRowModel m_rowModel;
    DockSizeReporter m_dockSize;
    QPointer<MotionPreference> m_motion;
    PropertyGroupValues m_note;
    PropertyGroupValues m_view;
    PropertyGroupValues m_playback;
    PropertyGroupValues m_position;
    PropertyGroupValues m_fetch;
    PropertyGroupValues m_audioFile;
    PropertyGroupValues m_dockExpanded;
};

} // namespace corvella
