#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

namespace corvella {

// The recording bar's colours for the app's light or dark theme (the app's, not the desktop's): the capsule,
// its texts and icons, the status dot, the meeting-audio warning, the buttons and the ready check mark.
class PillPalette : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The colours by role: surface, line, ink, sub, chip, rec, warn, warnFill, brand, onBrand, done, shadow.
    Q_INVOKABLE static QVariantMap of(bool dark);
};

} // namespace corvella
