#pragma once

// Sample notes for the previews of the sections around a note's summary.

#include "features/notes/models/note.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariant>

namespace corvella {

// "meeting" (a category, a spoken language, two people and many topics), "short" (a few topics, no people),
// "burmese" (Burmese topics and people).
Note summarySectionsSample(const QString &kind);

class SummarySectionsSamples : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QVariant note(const QString &kind) const { return QVariant::fromValue(summarySectionsSample(kind)); }
};

} // namespace corvella
