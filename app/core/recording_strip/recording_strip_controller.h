#pragma once

#include "core/recording_strip/recorder_navigation.h"
#include "core/recording_strip/recording_state.h"

#include <QColor>
#include <QObject>
#include <QPointer>

namespace corvella {

// "07:05" under one hour, "1:02:09" from one hour on.
QString formatRecordingElapsed(std::chrono::seconds elapsed);

// Windows at least this wide show a note page or side pages beside the recorder.
inline constexpr double kRecorderBesideMinWidth = 905;

// Whether the strip shows: a recording runs, the shell is not on top, and the recorder is not already in
// view beside a note page or side pages.
bool recordingStripShows(RecordingStatus status, bool onShell, double windowWidth, bool noteOnTop, bool sidePageOpen);

// The strip that takes the user back to a running recording from a page above the shell.
class RecordingStripController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY changed)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)
    Q_PROPERTY(bool showing READ showing NOTIFY changed)
    // "stalled", "dot", "call" or "pause".
    Q_PROPERTY(QString mark READ mark NOTIFY changed)
    Q_PROPERTY(QString label READ label NOTIFY changed)
    Q_PROPERTY(QString elapsedText READ elapsedText NOTIFY changed)
    Q_PROPERTY(QString returnText READ returnText NOTIFY changed)
    Q_PROPERTY(QString accessibleLabel READ accessibleLabel NOTIFY changed)
    Q_PROPERTY(QColor stateColor READ stateColor NOTIFY changed)
    Q_PROPERTY(QColor timeColor READ timeColor NOTIFY changed)
    Q_PROPERTY(QColor returnColor READ returnColor NOTIFY changed)
    Q_PROPERTY(QColor background READ background NOTIFY changed)
    Q_PROPERTY(QColor borderColor READ borderColor NOTIFY changed)

public:
    RecordingStripController(RecordingStateNotifier &recording, SidePagesNotifier &sidePages,
        RecorderNavigation &navigation, RequestCounter &returnRequests, RequestCounter &expandRequests,
        QObject *parent = nullptr);

    double windowWidth() const { return m_windowWidth; }
    void setWindowWidth(double width);
    bool dark() const { return m_dark; }
    void setDark(bool dark);

    bool onShell() const { return m_onShell; }
    bool showing() const;
    QString mark() const;
    QString label() const;
    QString elapsedText() const;
    QString returnText() const;
    QString accessibleLabel() const;
    QColor stateColor() const;
    QColor timeColor() const;
    QColor returnColor() const;
    QColor background() const;
    QColor borderColor() const;

    // A tap on the strip.
    Q_INVOKABLE void returnToRecorder();

signals:
    void changed();

private:
    void navigationChanged();

    QPointer<RecordingStateNotifier> m_recording;
    QPointer<SidePagesNotifier> m_sidePages;
    QPointer<RecorderNavigation> m_navigation;
    QPointer<RequestCounter> m_expandRequests;
    double m_windowWidth = 0;
    bool m_dark = false;
    bool m_onShell = true;
};

} // namespace corvella
