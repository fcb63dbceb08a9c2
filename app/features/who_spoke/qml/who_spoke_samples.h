#pragma once

// Sample notes for the who-spoke views' previews.

#include "domain/notes/models/note.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariant>

namespace corvella {

Note whoSpokeSample(const QString &kind);

class WhoSpokeSamples : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    // "guessed" (six people; Voice 3 guessed as Mya), "fewPeople" (no other person in the note); "meeting"
    // (three voices: one named, one guessed, one short), "named" (the guess confirmed), "listening" (the
    // voices still being found), "empty" (no speakers and no voices).
    Q_INVOKABLE QVariant note(const QString &kind) const { return QVariant::fromValue(whoSpokeSample(kind)); }
};

} // namespace corvella
