#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

// The shell's colours by the theme's brightness.
class ShellLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit ShellLook(QObject *parent = nullptr) : QObject(parent) {}

    // A bottom bar item's glyph and label.
    Q_INVOKABLE static QColor navInk(bool selected, bool dark);
    // The dot of an item with news (an update waits).
    Q_INVOKABLE static QColor badge() { return QColor::fromRgb(0xFFF28C28); }
    // The record button's gradient, top left to bottom right, and its shadow.
    Q_INVOKABLE static QColor recordStart() { return QColor::fromRgb(0xFF239196); }
    Q_INVOKABLE static QColor recordEnd() { return QColor::fromRgb(0xFF1A7278); }
    // The stand-in button while a recording runs.
    Q_INVOKABLE static QColor recording() { return QColor::fromRgb(0xFFDC2626); }
};

} // namespace corvella
