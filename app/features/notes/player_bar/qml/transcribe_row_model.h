#pragma once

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
    Q_PROPERTY(QString rowKey READ rowKey NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString transcribeLabel READ transcribeLabel NOTIFY changed)
    Q_PROPERTY(bool summaryMode READ summaryMode NOTIFY changed)
    Q_PROPERTY(bool showsModeSelector READ showsModeSelector NOTIFY changed)
    Q_PROPERTY(QStringList modeOptions READ modeOptions NOTIFY changed)
    Q_PROPERTY(QString modeHint READ modeHint NOTIFY changed)
    Q_PROPERTY(bool showsSaveStrip READ showsSaveStrip NOTIFY changed)
    Q_PROPERTY(QString saveLabel READ saveLabel NOTIFY changed)
    // -1 while no progress is known.
    Q_PROPERTY(double saveProgress READ saveProgress NOTIFY changed)
    // "backingUp", "removed", "saved", "onlyHere" or "" (nothing to say).
    Q_PROPERTY(QString audioLine READ audioLine NOTIFY changed)
    Q_PROPERTY(QString audioLineText READ audioLineText NOTIFY changed)
    // The same line in the compact controls, which leave out "Saved to cloud".
    Q_PROPERTY(QString compactAudioLine READ compactAudioLine NOTIFY changed)
    Q_PROPERTY(int stepIndex READ stepIndex NOTIFY changed)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY changed)
    Q_PROPERTY(QStringList railSteps READ railSteps NOTIFY changed)
    // -1: the rail moves without end.
    Q_PROPERTY(double railFraction READ railFraction NOTIFY changed)
    Q_PROPERTY(QString railTrailing READ railTrailing NOTIFY ticked)
    Q_PROPERTY(QString elapsedLabel READ elapsedLabel NOTIFY ticked)
    Q_PROPERTY(bool showsNotifyHint READ showsNotifyHint NOTIFY changed)
    Q_PROPERTY(QString notifyHintComponent READ notifyHintComponent NOTIFY changed)

public:
    explicit TranscribeRowModel(QObject *parent = nullptr);

    void attach(PlayerBarSession *session, PlayerBarTranscription *transcription);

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
    void changed();
    void ticked();
    // Another note's transcription holds the one slot; nothing started.
    void anotherInProgress();

private:
    QPointer<PlayerBarSession> m_session;
    QPointer<PlayerBarTranscription> m_transcription;
};

} // namespace corvella
