#pragma once

#include "core/state/property_group_values.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>

namespace corvella {

class PlayerBarSession;
class PlayerBarTranscription;

// The context row under the full bar, for its views: which state it is in, its texts in the app's language,
// and what its buttons do. The bar's model owns it and tells it when the session or the transcription moved.
class TranscribeRowModel : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString rowKey READ rowKey NOTIFY rowStateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY rowStateChanged)
    Q_PROPERTY(QString transcribeLabel READ transcribeLabel NOTIFY rowStateChanged)
    Q_PROPERTY(bool summaryMode READ summaryMode NOTIFY modeChanged)
    Q_PROPERTY(bool showsModeSelector READ showsModeSelector NOTIFY modeChanged)
    Q_PROPERTY(QStringList modeOptions READ modeOptions NOTIFY modeChanged)
    Q_PROPERTY(QString modeHint READ modeHint NOTIFY modeChanged)
    Q_PROPERTY(bool showsSaveStrip READ showsSaveStrip NOTIFY saveStripChanged)
    Q_PROPERTY(QString saveLabel READ saveLabel NOTIFY saveStripChanged)
    // -1 while no progress is known.
    Q_PROPERTY(double saveProgress READ saveProgress NOTIFY saveStripChanged)
    // "backingUp", "removed", "saved", "onlyHere" or "" (nothing to say).
    Q_PROPERTY(QString audioLine READ audioLine NOTIFY audioLineChanged)
    Q_PROPERTY(QString audioLineText READ audioLineText NOTIFY audioLineChanged)
    // The same line in the compact controls, which leave out "Saved to cloud".
    Q_PROPERTY(QString compactAudioLine READ compactAudioLine NOTIFY audioLineChanged)
    Q_PROPERTY(int stepIndex READ stepIndex NOTIFY stepChanged)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY progressChanged)
    Q_PROPERTY(QStringList railSteps READ railSteps NOTIFY stepChanged)
    // -1: the rail moves without end.
    Q_PROPERTY(double railFraction READ railFraction NOTIFY progressChanged)
    Q_PROPERTY(QString railTrailing READ railTrailing NOTIFY ticked)
    Q_PROPERTY(QString elapsedLabel READ elapsedLabel NOTIFY ticked)
    Q_PROPERTY(bool showsNotifyHint READ showsNotifyHint NOTIFY notifyHintChanged)
    Q_PROPERTY(QString notifyHintComponent READ notifyHintComponent NOTIFY notifyHintChanged)

public:
    explicit TranscribeRowModel(QObject *parent = nullptr);

    void attach(PlayerBarSession *session, PlayerBarTranscription *transcription);
    // The session or the transcription moved: each group whose values changed tells its bindings.
    void refresh();

    QString rowKey() const;
    QString errorText() const;
    QString transcribeLabel() const;
    bool summaryMode() const;
    bool showsModeSelector() const;
    QStringList modeOptions() const;
    QString modeHint() const;
    bool showsSaveStrip() const;
    QString saveLabel() const;
    double saveProgress() const;
    QString audioLine() const;
    QString audioLineText() const;
    QString compactAudioLine() const;
    int stepIndex() const;
    QString statusLabel() const;
    QStringList railSteps() const;
    double railFraction() const;
    QString railTrailing() const;
    QString elapsedLabel() const;
    bool showsNotifyHint() const;
    QString notifyHintComponent() const;

    // The transcribe button: starts, asks, or answers `anotherInProgress`.
    Q_INVOKABLE void transcribe();
    // After the user confirmed the cancel prompt.
    Q_INVOKABLE void cancelConfirmed();
    // 0: simple, 1: summary.
    Q_INVOKABLE void chooseMode(int index);
    Q_INVOKABLE void backUp();
    Q_INVOKABLE QString removedTitle(bool keptHere) const;
    Q_INVOKABLE QString removedText(bool keptHere) const;
    Q_INVOKABLE QString cancelMessage() const;

signals:
    // The row's state and the transcribe button.
    void rowStateChanged();
    // The mode selector: which mode, whether it shows, and its texts.
    void modeChanged();
    void saveStripChanged();
    // Where the recording is stored, in the full and the compact controls.
    void audioLineChanged();
    // The step the transcription is at, and the rail's steps.
    void stepChanged();
    // How far the step is: its label and the rail's fill.
    void progressChanged();
    void notifyHintChanged();
    // The clock moved: the texts that count time.
    void ticked();
    // Another note's transcription holds the one slot; nothing started.
    void anotherInProgress();

private:
    QPointer<PlayerBarSession> m_session;
    QPointer<PlayerBarTranscription> m_transcription;
    PropertyGroupValues m_rowState;
    PropertyGroupValues m_mode;
    PropertyGroupValues m_saveStrip;
    PropertyGroupValues m_audioLine;
    PropertyGroupValues m_step;
    PropertyGroupValues m_progress;
    PropertyGroupValues m_notifyHint;
};

} // namespace corvella
