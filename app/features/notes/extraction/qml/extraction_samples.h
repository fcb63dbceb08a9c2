#pragma once

// Sample notes for the extracted sections' previews.

#include "domain/notes/models/note.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariant>

namespace corvella {

// "english" or "burmese": a note with every kind of section, seven decisions among them.
Note extractionSample(const QString &kind);

class ExtractionSamples : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QVariant note(const QString &kind) const { return QVariant::fromValue(extractionSample(kind)); }
};

} // namespace corvella
