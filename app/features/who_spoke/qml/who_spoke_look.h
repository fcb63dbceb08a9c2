#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

// The who-spoke views' own colours: the strip's base, which follows the theme's brightness, and the amber of
// the tile's badge, drawn the same in both themes.
class WhoSpokeLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE static QColor stripBase(bool dark);
    Q_INVOKABLE static QColor badgeAmber();
    Q_INVOKABLE static QColor badgeTint();
};

} // namespace corvella
