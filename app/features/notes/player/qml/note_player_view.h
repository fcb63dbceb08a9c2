#pragma once

#include "features/notes/player/note_player_listener.h"
#include "features/notes/player/qml/note_bound_view.h"

#include <QQmlEngine>

namespace corvella {

// One note's player for a view: watches the note's controller while the view lives and counts as one of its
// listeners. Calls made before the note id is known do nothing.
class NotePlayerView : public NoteBoundView
{
    Q_OBJECT
    QML_NAMED_ELEMENT(NotePlayer)
    Q_PROPERTY(corvella::NotePlayerState state READ state NOTIFY stateChanged)

public:
    explicit NotePlayerView(QObject *parent = nullptr);

    NotePlayerState state() const;

    Q_INVOKABLE void play();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void seek(double positionMs);
    Q_INVOKABLE void seekBy(double deltaMs);
    Q_INVOKABLE void setSpeed(double speed);
    Q_INVOKABLE bool download();
    Q_INVOKABLE void cancelDownload();
    Q_INVOKABLE void clearFetchError();
    // Answers through seekAndPlayFinished with the result's name ("playing", "downloading", "noAudio",
    // "removed", "failed").
    Q_INVOKABLE void seekAndPlay(double positionMs);

signals:
    void stateChanged();
    void seekAndPlayFinished(const QString &result);

protected:
    void attach(ProviderScope *scope) override;

private:
    NotePlayerListener m_listener;
    QMetaObject::Connection m_stateConnection;
};

} // namespace corvella
