#pragma once

#include "core/providers/scope_attached_object.h"
#include "features/recording/record_flow/live_status.h"
#include "features/recording/record_flow/live_button_look.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QTimer>
#include <QVariant>

namespace corvella {

class MotionPreference;
class RecorderImportSource;
class TranscriptionNotifier;

// What the live button shows, from the recording session, the transcription and the import: whether
// something is under way, its status, the elapsed time and the progress. In QML it reads the app's providers.
class LiveRecordModel : public ScopeAttachedObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool live READ live NOTIFY changed)
    // A LiveButtonLook.Status.
    Q_PROPERTY(int status READ statusValue NOTIFY changed)
    Q_PROPERTY(int elapsedSeconds READ elapsedSeconds NOTIFY changed)
    // The pause came from silence, not from the person.
    Q_PROPERTY(bool silenceAutoPaused READ silenceAutoPaused NOTIFY changed)
    // A number from 0 to 1, or undefined when there is no measure.
    Q_PROPERTY(QVariant progress READ progressValue NOTIFY changed)
    Q_PROPERTY(bool reducedMotion READ reducedMotion NOTIFY changed)

public:
    explicit LiveRecordModel(QObject *parent = nullptr);
    LiveRecordModel(RecordingStateNotifier *recording, TranscriptionNotifier *transcription,
                    RecorderImportSource *imports, MotionPreference *motion, QObject *parent = nullptr);

    bool live() const;
    LiveStatus status() const;
    int statusValue() const { return int(status()); }
    int elapsedSeconds() const;
    bool silenceAutoPaused() const;
    std::optional<double> progress() const;
    QVariant progressValue() const;
    bool reducedMotion() const;

signals:
    void changed();

protected:
    void attachTo(ProviderScope &scope) override;

private:
    void attach();
    PanelImportStep importStep() const;
    void followImportEstimate();

    QPointer<RecordingStateNotifier> m_recording;
    QPointer<TranscriptionNotifier> m_transcription;
    QPointer<RecorderImportSource> m_imports;
    QPointer<MotionPreference> m_motion;
    // The import's estimate moves with time, not only with its state.
    QTimer m_estimateTick;
};

} // namespace corvella
