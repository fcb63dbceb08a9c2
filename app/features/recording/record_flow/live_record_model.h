#pragma once

#include "core/providers/scope_attached_object.h"
#include "features/recording/record_flow/live_status.h"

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

// The looks and texts of the record button and the live button, in the app language.
class LiveButtonLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString recordLabel READ recordLabel NOTIFY changed)
public:
    // LiveStatus for views, value for value.
    enum Status { Recording, Paused, Processing, Attention, Done };
    Q_ENUM(Status)

    explicit LiveButtonLook(QObject *parent = nullptr);

    static QString recordLabel();
    Q_INVOKABLE static QColor color(int status);
    // The idle record button's disc, top and bottom of its turned gradient, and its soft teal shadow.
    Q_INVOKABLE static QColor idleDiscTop();
    Q_INVOKABLE static QColor idleDiscBottom();
    Q_INVOKABLE static QColor idleShadow();
    Q_INVOKABLE static QString accessibleName(int status, int elapsedSeconds);
    Q_INVOKABLE static QString elapsedText(int elapsedSeconds);
    // The confirm-prompt options of the flow's two failure prompts, for views that show them themselves.
    Q_INVOKABLE static QVariantMap micAccessPrompt(bool permanentlyDenied);
    Q_INVOKABLE static QVariantMap unableToStartPrompt();

signals:
    // The app language changed.
    void changed();
};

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
