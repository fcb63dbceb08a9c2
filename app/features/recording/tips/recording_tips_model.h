#pragma once

#include "features/recording/live_wave/waveform_buffer_controller.h"
#include "features/recording/mic_prime/mic_privacy_prime_gate.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariantList>

#include <memory>

namespace corvella {

class MicCheck;
class MotionPreference;
class RequestCounter;

// What the recording tips sheet shows and what its buttons do: the tips, the microphone check with its
// live level, its verdict and its failures. Texts follow the app language. Built from the app's providers
// when QML creates it.
class RecordingTipsModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(Stage stage READ stage NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QVariantList tips READ tips NOTIFY changed)
    Q_PROPERTY(bool canCheck READ canCheck NOTIFY changed)
    Q_PROPERTY(bool checkStarting READ checkStarting NOTIFY changed)
    Q_PROPERTY(double lastLevel READ lastLevel NOTIFY changed)
    Q_PROPERTY(double position READ position NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString progressValue READ progressValue NOTIFY changed)
    Q_PROPERTY(bool reducedMotion READ reducedMotion NOTIFY changed)
    Q_PROPERTY(WaveformBufferController *wave READ wave CONSTANT)
    Q_PROPERTY(QString verdictText READ verdictText NOTIFY changed)
    Q_PROPERTY(QString verdictIcon READ verdictIcon NOTIFY changed)
    // The last verdict: 0 too quiet, 1 good, 2 too loud.
    Q_PROPERTY(int verdict READ verdict NOTIFY changed)
    Q_PROPERTY(QString problemMessage READ problemMessage NOTIFY changed)
    Q_PROPERTY(QString problemButton READ problemButton NOTIFY changed)
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY changed)
    // The privacy sheet's gate that a check awaits first; none lets the check start at once.
    Q_PROPERTY(MicPrivacyPrimeGate *primeGate MEMBER m_gate NOTIFY primeGateChanged)
    // A start action of the sheet's opener: when set, "Start recording" asks for it (startActionRequested)
    // instead of the app's start request.
    Q_PROPERTY(bool hasStartAction MEMBER m_hasStartAction NOTIFY primeGateChanged)

public:
    enum Stage { Tips, Checking, Result, Denied, Failed };
    Q_ENUM(Stage)

    explicit RecordingTipsModel(QObject *parent = nullptr);
    ~RecordingTipsModel() override;

    void classBegin() override {}
    void componentComplete() override;

    Stage stage() const;
    QString title() const;
    QVariantList tips() const;
    bool canCheck() const;
    bool checkStarting() const;
    double lastLevel() const;
    double position() const;
    double progress() const;
    QString progressValue() const;
    bool reducedMotion() const;
    WaveformBufferController *wave() const;
    QString verdictText() const;
    QString verdictIcon() const;
    int verdict() const;
    Q_INVOKABLE static QColor verdictColor(int verdict, bool dark);
    QString problemMessage() const;
    QString problemButton() const;
    // The fixed texts: tryCheck, busyNote, speakPrompt, nothingSaved, checkLabel, startRecording, tryAgain.
    QVariantMap texts() const;

    Q_INVOKABLE void startCheck();
    // Closes the sheet (closeRequested), then runs the start action.
    Q_INVOKABLE void startRecording();
    // The button of the denied and failed stages.
    Q_INVOKABLE void problemAction();

signals:
    void changed();
    void primeGateChanged();
    void closeRequested();
    void startActionRequested();

private:
    std::unique_ptr<MicCheck> m_check;
    QPointer<MicPrivacyPrimeGate> m_gate;
    QPointer<RequestCounter> m_startRequest;
    QPointer<MotionPreference> m_motion;
    bool m_hasStartAction = false;
};

} // namespace corvella
