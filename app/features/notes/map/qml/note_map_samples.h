#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QVariant>

namespace corvella {

// Notes for previews of the mind map: a planning meeting with an outline and a grouped overview, in English or
// in Burmese, and a note with nothing to map.
class NoteMapSamples : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit NoteMapSamples(QObject *parent = nullptr) : QObject(parent) {}

    // kind: "meeting", "burmese" or "empty".
    Q_INVOKABLE static QVariant note(const QString &kind);
};

} // namespace corvella
