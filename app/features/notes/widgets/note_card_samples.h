#pragma once

// Cards made from described notes and live states, for the preview gallery and view tests: the same face a
// card's model makes, without the app's providers behind it.

#include "features/notes/widgets/note_card_face.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

namespace corvella {

class NoteCardSamples : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit NoteCardSamples(QObject *parent = nullptr) : QObject(parent) {}

    // A corvella::Note from a row as the backend returns it; an unreadable row gives an empty note.
    Q_INVOKABLE static QVariant note(const QVariantMap &row);
    // live may hold: saveStep ("cleaning", "uploading"), saveProgress, transcribeStep ("preparing",
    // "transcribing", "refining", "error"), prepareProgress, localDuration and localStatus (a local
    // recording), todoDone and todoTotal, unsynced, folderName, folderIcon, folderColor, hideFolder. Texts are in
    // the given language (L10n.languageCode).
    Q_INVOKABLE static corvella::NoteCardFace face(const QVariantMap &row, const QVariantMap &live, const QString &language);
};

} // namespace corvella
