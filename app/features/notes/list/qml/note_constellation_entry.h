#pragma once

#include <QObject>
#include <QQmlEngine>

namespace corvella {

// The notes header's way to the map of all notes: `NoteConstellation.show(item)` opens it through the scope
// the item lives in.
class NoteConstellationEntry : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(NoteConstellation)
    QML_SINGLETON
public:
    explicit NoteConstellationEntry(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE void show(QObject *context);
};

} // namespace corvella
