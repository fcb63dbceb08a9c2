#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

// The dropped-edit notice's colours that differ between the light and the dark theme.
class DroppedEditLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // The warning amber, lighter on the dark theme so that it keeps its contrast.
    Q_INVOKABLE static QColor amber(bool dark) { return dark ? QColor(0xF5, 0x9E, 0x0B) : QColor(0xB4, 0x53, 0x09); }
    Q_INVOKABLE static QColor fill(bool dark) { return dark ? QColor(0xF5, 0x9E, 0x0B, 0x24) : QColor(0xB4, 0x53, 0x09, 0x14); }
};

} // namespace corvella
