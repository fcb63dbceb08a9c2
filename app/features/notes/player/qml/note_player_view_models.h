#pragma once

#include "features/notes/player/note_player_providers.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>

namespace corvella {

// A view's object for one note: it attaches to the note's state in the view's provider scope once the view is
// complete, and again whenever the note id changes.
class NoteBoundView : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS
    Q_PROPERTY(QString noteId READ noteId WRITE setNoteId NOTIFY noteIdChanged)

public:
    using QObject::QObject;

    QString noteId() const { return m_noteId; }
    void setNoteId(const QString &noteId);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void noteIdChanged();

protected:
    // Lets go of the earlier note's state and takes the current one's (none without a scope or a note id).
    virtual void attach(ProviderScope *scope) = 0;

private:
    void reattach();

    QString m_noteId;
    bool m_complete = false;
};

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

// The height of a note's player dock as the player bar last reported it.
class NotePlayerDockHeightView : public NoteBoundView
{
    Q_OBJECT
    QML_NAMED_ELEMENT(NotePlayerDockHeight)
    Q_PROPERTY(bool known READ known NOTIFY heightChanged)
    Q_PROPERTY(double height READ height NOTIFY heightChanged)

public:
    explicit NotePlayerDockHeightView(QObject *parent = nullptr);

    bool known() const { return m_dock && m_dock->height().has_value(); }
    double height() const { return m_dock ? m_dock->height().value_or(0.0) : 0.0; }

    // The player bar's measured dock height.
    Q_INVOKABLE void report(double height);

signals:
    void heightChanged();

protected:
    void attach(ProviderScope *scope) override;

private:
    QPointer<NotePlayerDockHeight> m_dock;
    QMetaObject::Connection m_connection;
};

} // namespace corvella
