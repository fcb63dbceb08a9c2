#pragma once

// Sample notes for the who-spoke views' previews: a meeting of six people whose third voice has a guessed name.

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
    // "guessed" (six people; Voice 3 guessed as Mya), "fewPeople" (no other person in the note).
    Q_INVOKABLE QVariant note(const QString &kind) const { return QVariant::fromValue(whoSpokeSample(kind)); }
};

} // namespace corvella
