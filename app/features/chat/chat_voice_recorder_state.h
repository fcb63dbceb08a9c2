#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QTimer>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace corvella {

class MicRecorder;
class ProviderScope;

// Asking by voice: records one short clip, has it transcribed, and closes with the outcome once. Recording ends
// by "Done", by the length limit, or by a cancel (the clip is deleted); a clip shorter than a second or without
// audio closes with nothing and asks nothing; a cancel while transcribing closes at once and the late text is
// dropped. Every way of closing deletes the clip.
class ChatVoiceRecorderState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // Any item of the sheet: the provider scope is found through it.
    Q_PROPERTY(QQuickItem *context MEMBER m_context NOTIFY setupChanged)
    Q_PROPERTY(bool transcribing READ transcribing NOTIFY stateChanged)
    Q_PROPERTY(int seconds READ seconds NOTIFY stateChanged)
    Q_PROPERTY(int maxSeconds READ maxSeconds NOTIFY stateChanged)
    // "m:ss" left.
    Q_PROPERTY(QString remaining READ remaining NOTIFY stateChanged)
public:
    // The transcript of the clip's bytes over its seconds, sent under the key; throws on failure.
    using Transcriber = std::function<QCoro::Task<QString>(QByteArray, double, QString)>;

    explicit ChatVoiceRecorderState(QObject *parent = nullptr);
    ~ChatVoiceRecorderState() override;

    void classBegin() override {}
    void componentComplete() override;
    // Starts recording; tests pass their own recorder, transcriber and folder.
    void startWith(QPointer<ProviderScope> scope, MicRecorder *recorder, Transcriber transcriber, QString folder,
                   int maxSeconds);

    bool transcribing() const { return m_transcribing; }
    int seconds() const { return m_seconds; }
    int maxSeconds() const { return m_maxSeconds; }
    QString remaining() const;
    QString clipPath() const { return m_clipPath; }
    // A tick of the clock, as the timer gives it.
    void tick();

    Q_INVOKABLE void finish();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void cancelTranscribing();
    // Escape or the system's close: a cancel of whatever runs.
    Q_INVOKABLE void dismiss();

signals:
    void setupChanged();
    void stateChanged();
    // Once: a map of text, failed and micDenied, or null for no outcome.
    void closed(const QVariant &outcome);

private:
    QCoro::Task<> begin();
    QCoro::Task<> finishTask();
    void close(const QVariant &outcome);
    void deleteClip();
    void record(bool success);

    QPointer<QQuickItem> m_context;
    QPointer<ProviderScope> m_scope;
    std::unique_ptr<MicRecorder> m_ownRecorder;
    QPointer<MicRecorder> m_recorder;
    Transcriber m_transcriber;
    QString m_folder;
    QString m_clipPath;
    QTimer m_tick;
    int m_maxSeconds = 30;
    int m_seconds = 0;
    bool m_transcribing = false;
    bool m_cancelled = false;
    bool m_closed = false;
};

// The clip length limit: the configured seconds kept within 5 and 120 (30 when none is configured).
int chatVoiceLimitSeconds(int configured);

} // namespace corvella
