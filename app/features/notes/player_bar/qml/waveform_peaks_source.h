/*
 * Declares a QML element that exposes waveform peaks and a loading flag for a note id and an audio
 * path. Both inputs live in one key, and the outputs are read through from the watched notifier,
 * so nothing is cached here.
 */
#pragma once

#include "domain/audio/waveform/waveform_providers.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>

namespace corvella {

// The peaks of one note's recording for the scrubber: watches them in the view's scope while it lives.
class WaveformPeaksSource : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString noteId READ noteId WRITE setNoteId NOTIFY sourceChanged)
    Q_PROPERTY(QString audioPath READ audioPath WRITE setAudioPath NOTIFY sourceChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY peaksChanged)
    Q_PROPERTY(QList<double> peaks READ peaks NOTIFY peaksChanged)

public:
    using QObject::QObject;

    QString noteId() const { return m_source.noteId; }
    void setNoteId(const QString &noteId);
    QString audioPath() const { return m_source.audioPath; }
    void setAudioPath(const QString &audioPath);
    bool loading() const;
    QList<double> peaks() const;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void sourceChanged();
    void peaksChanged();

private:
    void watch();

    WaveformSource m_source;
    ProviderWatch<WaveformPeaksNotifier> m_watch;
    // Kept so that watch() can cut the old notifier's signal before it connects a new one.
    QMetaObject::Connection m_connection;
    // Set once in componentComplete(); until then watch() returns at once.
    bool m_complete = false;
};

} // namespace corvella
