#pragma once

#include "update_badge.h"

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

// The colours of the update views that keep their value in both themes: the app's teal of the primary button
// and the why line, the badges, and the app icon's white tile with its shadow.
class AppUpdateLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor teal READ teal CONSTANT)
    Q_PROPERTY(QColor onTeal READ onTeal CONSTANT)
    Q_PROPERTY(QColor iconTile READ iconTile CONSTANT)
    Q_PROPERTY(QColor iconShadow READ iconShadow CONSTANT)

public:
    using QObject::QObject;

    static QColor teal() { return QColor(0xFF239196u); }
    static QColor onTeal() { return QColor(Qt::white); }
    static QColor iconTile() { return QColor(Qt::white); }
    // 0xFF021C22 at 45 per cent.
    static QColor iconShadow();

    Q_INVOKABLE QColor badgeColour(int kind) const;
    Q_INVOKABLE QUrl badgeIcon(int kind) const;
};

} // namespace corvella
