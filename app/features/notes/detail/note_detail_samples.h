#pragma once

// Sample notes for the preview gallery: the notes list, the recovery and the note player's services of the
// view's provider scope are replaced by ones that hold only the notes the gallery lists, so that note pages
// open without a backend.

#include <QObject>
#include <QString>

#include <memory>
#include <QQmlEngine>
#include <QVariantMap>

namespace corvella {

class LocalAudioStore;

// A store of local recordings in the given folder that no upload queue or waveform cache stands behind: for
// sample notes and for tests.
std::unique_ptr<LocalAudioStore> standaloneLocalAudioStore(const QString &folder);

class NoteDetailSamples : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit NoteDetailSamples(QObject *parent = nullptr) : QObject(parent) {}

    // Lists a note, read from a row as the backend returns it. The first call replaces the scope's notes
    // list, so it must come before anything reads that list. False when the row cannot be read or the
    // context has no scope.
    Q_INVOKABLE static bool list(QObject *context, const QVariantMap &row);
};

} // namespace corvella
