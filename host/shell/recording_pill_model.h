#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>

namespace corvella {

class MacShell;

// What the recording bar shows and what its buttons do, read from the shell: the running recording (clock,
// what is captured, pause or resume, finish, hide), the note being made ("Saving…", "Transcribing…") and the
// note made ("Note created!", open, dismiss). The view binds to it and lays it out.
class RecordingPillModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString rowState READ rowState NOTIFY changed)
    Q_PROPERTY(QString clock READ clock NOTIFY changed)
    Q_PROPERTY(bool paused READ paused NOTIFY changed)
    Q_PROPERTY(bool meetingAudioOn READ meetingAudioOn NOTIFY changed)
    Q_PROPERTY(bool canOpen READ canOpen NOTIFY changed)
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(QString meetingText READ meetingText NOTIFY changed)
    Q_PROPERTY(QString allowText READ allowText NOTIFY changed)
    Q_PROPERTY(QString finishText READ finishText NOTIFY changed)
    Q_PROPERTY(QString hideTip READ hideTip NOTIFY changed)
    Q_PROPERTY(QString readyText READ readyText NOTIFY changed)
    Q_PROPERTY(QString openText READ openText NOTIFY changed)
    Q_PROPERTY(QString workingText READ workingText NOTIFY changed)

public:
    explicit RecordingPillModel(MacShell &shell, QObject *parent = nullptr);

    // "recording" while a recording runs or is paused, "ready" once its note is made, else "working".
    QString rowState() const;
    QString clock() const;
    bool paused() const;
    bool meetingAudioOn() const;
    // The ready row offers Open only when the app said which note was made.
    bool canOpen() const;
    bool dark() const;
    QString meetingText() const;
    QString allowText() const;
    QString finishText() const;
    QString hideTip() const;
    QString readyText() const;
    QString openText() const;
    QString workingText() const;

    Q_INVOKABLE void pauseOrResume();
    Q_INVOKABLE void finish();
    Q_INVOKABLE void hide();
    Q_INVOKABLE void allowMeetingAudio();
    Q_INVOKABLE void open();
    Q_INVOKABLE void dismiss();
    // The user drags the bar by its background: pressed, moved and let go, at points of the desktop.
    Q_INVOKABLE void beginDrag(QPointF global);
    Q_INVOKABLE void dragTo(QPointF global);
    Q_INVOKABLE void endDrag();

signals:
    void changed();
    void dragBegun(QPointF global);
    void dragMoved(QPointF global);
    void dragEnded();

private:
    QString label(const char *key, const char *english) const;

    QPointer<MacShell> m_shell;
};

} // namespace corvella
