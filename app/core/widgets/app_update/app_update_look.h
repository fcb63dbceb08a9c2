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
    Q_PROPERTY(QColor urgent READ urgent CONSTANT)
    Q_PROPERTY(QColor calm READ calm CONSTANT)
    Q_PROPERTY(QColor current READ current CONSTANT)

public:
    using QObject::QObject;

    static QColor teal() { return QColor(0xFF239196u); }
    static QColor onTeal() { return QColor(Qt::white); }
    static QColor iconTile() { return QColor(Qt::white); }
    // 0xFF021C22 at 45 per cent.
    static QColor iconShadow();
    // The card's and the status block's colour while an update is asked for, while one is only offered, and
    // while the app is up to date.
    static QColor urgent() { return QColor(0xFFF28C28u); }
    static QColor calm() { return QColor(0xFF36B7B9u); }
    static QColor current() { return QColor(0xFF10B981u); }
    // The "What's new" link, lighter on the dark theme.
    Q_INVOKABLE static QColor linkColour(bool dark) { return dark ? QColor(0xFF6FD3D5u) : QColor(0xFF1A7278u); }

    // The small badged app icon of side s: the badge is 0.46 s across, kept between 14 and 22, and the view is
    // a square of side s + 0.3 of the badge, so that the badge stands out over the icon's top right corner.
    Q_INVOKABLE static double iconBadgeDiameter(double size);
    Q_INVOKABLE static double iconViewSide(double size) { return size + 0.3 * iconBadgeDiameter(size); }

    Q_INVOKABLE QColor badgeColour(int kind) const;
    Q_INVOKABLE QUrl badgeIcon(int kind) const;
};

} // namespace corvella
