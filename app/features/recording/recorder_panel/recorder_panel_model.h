#pragma once

#include "core/providers/scope_attached_object.h"
#include "features/recording/panel/recording_panel_controller.h"
#include "features/recording/recorder_panel/panel_contents.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace corvella {

class MotionPreference;

// What the recorder panel's views show, from its controller: the layout, the mini bar, the card's header, the
// recorder body, and the processing, error and saving contents. Texts follow the app language.
//
// QML: `RecorderPanelModel { controller: panelController }`
class RecorderPanelModel : public ScopeAttachedObject
{
    Q_OBJECT
    QML_ELEMENT
    // The RecordingPanelController the panel shows.
    Q_PROPERTY(QObject *controller READ controllerObject WRITE setControllerObject NOTIFY controllerChanged)
    // "none", "saving", "mini", "card" or "dock".
    Q_PROPERTY(QString layout READ layout NOTIFY changed)
    Q_PROPERTY(int mode READ mode NOTIFY changed)
    Q_PROPERTY(QString modeName READ modeName NOTIFY changed)
    Q_PROPERTY(QVariantMap miniBar READ miniBar NOTIFY changed)
    Q_PROPERTY(QVariantMap header READ header NOTIFY changed)
    Q_PROPERTY(QVariantMap body READ body NOTIFY changed)
    Q_PROPERTY(QVariantMap processing READ processing NOTIFY changed)
    Q_PROPERTY(QVariantMap error READ error NOTIFY changed)
    // In the card: "recorder", "processing", "error" or "" for nothing.
    Q_PROPERTY(QString content READ content NOTIFY changed)
    Q_PROPERTY(QString savingText READ savingText NOTIFY changed)
    Q_PROPERTY(bool reducedMotion READ reducedMotion NOTIFY changed)
    // The pulsing marks and the mini waveform move: the panel shows something and motion is not reduced.
    Q_PROPERTY(bool animationsOn READ animationsOn NOTIFY changed)

public:
    explicit RecorderPanelModel(QObject *parent = nullptr);

    RecordingPanelController *controller() const { return m_controller; }
    QObject *controllerObject() const { return m_controller; }
    void setControllerObject(QObject *controller);

    QString layout() const;
    int mode() const;
    QString modeName() const;
    QVariantMap miniBar() const;
    QVariantMap header() const;
    QVariantMap body() const;
    QVariantMap processing() const;
    QVariantMap error() const;
    QString content() const;
    QString savingText() const;
    bool reducedMotion() const;
    bool animationsOn() const;

    // Heights of the mini waveform's five bars at the phase (0 to 1) and the take's level.
    Q_INVOKABLE QVariantList miniWaveHeights(double phase) const;

    // The mini bar's close button and its downward swipe: a made note is dismissed; an error is dismissed
    // after asking when audio would be lost.
    Q_INVOKABLE void closeMiniBar();
    // A button of the error body, by its ErrorAction number.
    Q_INVOKABLE void runErrorAction(int action);

signals:
    void controllerChanged();
    void changed();
    // The error body's Recover: the view shows the import's recovery sheet.
    void recoveryWanted();

protected:
    void attachTo(ProviderScope &scope) override;

private:
    RecordingState recording() const;
    TranscriptionState transcription() const;
    PanelImport import() const;
    int summaryMinSeconds() const;

    QPointer<RecordingPanelController> m_controller;
    QPointer<MotionPreference> m_motion;
    std::function<int()> m_summaryMinSeconds;
    // The notifications area's hint shown while an imported file is processed; empty shows none.
    QString m_notifyHintComponent;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace corvella
