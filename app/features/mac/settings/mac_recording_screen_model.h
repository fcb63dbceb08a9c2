#pragma once

#include "features/mac/settings/mac_pane_model.h"

#include <QVariantList>

namespace corvella {

// The Recording pane at "/settings/mac-recording": meeting prompts and their automatic stop, when the
// floating bar shows, the microphone and meeting-audio permissions, and which call apps are asked about.
class MacRecordingScreenModel : public MacPaneModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool meetingPrompts READ meetingPrompts NOTIFY settingsChanged)
    Q_PROPERTY(bool meetingAutoStop READ meetingAutoStop NOTIFY settingsChanged)
    Q_PROPERTY(QString pillMode READ pillMode NOTIFY settingsChanged)
    Q_PROPERTY(QString mic READ mic NOTIFY settingsChanged)
    Q_PROPERTY(bool meetingAudio READ meetingAudio NOTIFY settingsChanged)
    // One map per call app, in the host's order: {name, asked}.
    Q_PROPERTY(QVariantList callApps READ callApps NOTIFY settingsChanged)
    // The permission action that runs: "mic", "meeting", or empty.
    Q_PROPERTY(QString busy READ busy NOTIFY busyChanged)

public:
    explicit MacRecordingScreenModel(QObject *parent = nullptr);

    bool meetingPrompts() const;
    bool meetingAutoStop() const;
    QString pillMode() const;
    QString mic() const;
    bool meetingAudio() const;
    QVariantList callApps() const;
    QString busy() const;

    Q_INVOKABLE void setMeetingPrompts(bool on);
    Q_INVOKABLE void setMeetingAutoStop(bool on);
    Q_INVOKABLE void choosePillMode(const QString &mode);
    Q_INVOKABLE void setAskForApp(const QString &app, bool ask);
    // The Microphone row's button: the privacy pane when refused, else the system's question.
    Q_INVOKABLE void micAction();
    // The Meeting audio row's button: the system's question, then its privacy pane unless allowed.
    Q_INVOKABLE void meetingAudioAction();

signals:
    void busyChanged();
};

} // namespace corvella
