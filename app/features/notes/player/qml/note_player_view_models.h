#pragma once

#include "features/notes/player/note_player_providers.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>

namespace corvella {

// One note's player for a view: watches the note's controller while the view lives and counts as one of its
// listeners. Calls made before the note id is known do nothing.
class NotePlayerView : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(NotePlayer)
    Q_PROPERTY(QString noteId READ noteId WRITE setNoteId NOTIFY noteIdChanged)
    Q_PROPERTY(corvella::NotePlayerState state READ state NOTIFY stateChanged)

public:
    explicit NotePlayerView(QObject *parent = nullptr);

    QString noteId() const { return m_noteId; }
    void setNoteId(const QString &noteId);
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

    void classBegin() override {}
    void componentComplete() override;

signals:
    void noteIdChanged();
    void stateChanged();
    void seekAndPlayFinished(const QString &result);

private:
    void attach();

    QString m_noteId;
    bool m_complete = false;
    NotePlayerListener m_listener;
    QMetaObject::Connection m_stateConnection;
};

// The height of a note's player dock as the player bar last reported it.
class NotePlayerDockHeightView : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(NotePlayerDockHeight)
    Q_PROPERTY(QString noteId READ noteId WRITE setNoteId NOTIFY noteIdChanged)
    Q_PROPERTY(bool known READ known NOTIFY heightChanged)
    Q_PROPERTY(double height READ height NOTIFY heightChanged)

public:
    explicit NotePlayerDockHeightView(QObject *parent = nullptr);

    QString noteId() const { return m_noteId; }
    void setNoteId(const QString &noteId);
    bool known() const { return m_dock && m_dock->height().has_value(); }
    double height() const { return m_dock ? m_dock->height().value_or(0.0) : 0.0; }

    // The player bar's measured dock height.
    Q_INVOKABLE void report(double height);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void noteIdChanged();
    void heightChanged();

private:
    void attach();

    QString m_noteId;
    bool m_complete = false;
    QPointer<NotePlayerDockHeight> m_dock;
    QMetaObject::Connection m_connection;
};

} // namespace corvella
