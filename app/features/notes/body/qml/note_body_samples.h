#pragma once

// Sample notes for the body card's previews, view tests and benchmark: a refined simple note, a meeting of
// four voices in turns, one whose second voice has a suggested name, an empty note, and a long transcript.

#include "domain/notes/models/note.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariant>

namespace corvella {

Note noteBodySample(const QString &kind);

class NoteBodySamples : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    // "simple", "turns", "turnsWithoutAudio", "suggestedName", "empty", "long", "placeholder".
    Q_INVOKABLE QVariant note(const QString &kind) const { return QVariant::fromValue(noteBodySample(kind)); }
};

} // namespace corvella
