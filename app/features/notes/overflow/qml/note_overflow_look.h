#pragma once

// The colours of the overflow menu that follow the theme's brightness.

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

class NoteOverflowLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit NoteOverflowLook(QObject *parent = nullptr) : QObject(parent) {}

    // "Delete" in the menu, and the delete question's icon.
    Q_INVOKABLE static QColor destructiveInk(bool dark);
    Q_INVOKABLE static QColor deleteIcon();
};

} // namespace corvella
