#pragma once

// The colours of the note editor that follow the theme's brightness: the toolbar's ink and the Save tick.

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

class NoteEditLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit NoteEditLook(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static QColor toolInk(bool dark);
    Q_INVOKABLE static QColor saveTick(bool dark);
    // The discard question's icon: red in both themes.
    Q_INVOKABLE static QColor discardIcon();
};

} // namespace corvella
