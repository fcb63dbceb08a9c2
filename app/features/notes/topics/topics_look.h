#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

// The topics section's colours that differ between the light and the dark theme.
class TopicsLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // The summary view's background, which chips running under the rows' end edge fade into.
    Q_INVOKABLE static QColor fade(bool dark) { return dark ? QColor(0x0A, 0x14, 0x20) : QColor(0xF4, 0xF8, 0xFA); }
};

} // namespace corvella
