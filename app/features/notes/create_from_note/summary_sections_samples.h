#pragma once

// Sample notes for the previews of the sections around a note's summary, and a backend without a user for them.

#include "domain/notes/models/note.h"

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
    // Gives the views a backend client that nobody is signed in to, so that their lists are empty at once
    // and nothing is asked of a network; call before the views are made.
    Q_INVOKABLE void useSignedOutBackend(QObject *context);
    // Gives the views a style library of a few templates in two categories and one custom style.
    Q_INVOKABLE void useSampleStyles(QObject *context);
};

} // namespace corvella
