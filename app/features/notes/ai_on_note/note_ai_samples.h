#pragma once

// For the preview gallery: puts the note page's AI parts (the Ask AI column, toolbar and ask bar, the AI block and
// the suggestions strip) into the view's provider scope, as the app does at start.

#include <QObject>
#include <QQmlEngine>

namespace corvella {

class NoteAiSamples : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit NoteAiSamples(QObject *parent = nullptr) : QObject(parent) {}

    // False when the context has no scope.
    Q_INVOKABLE static bool install(QObject *context);
};

} // namespace corvella
