#pragma once

#include "features/auth/qml/welcome_icon.h"
#include <QColor>
#include <QQmlEngine>
#include <QQuickPaintedItem>

namespace corvella {

// The four-coloured G of the Google pill, painted into its square.
class GoogleLogo : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit GoogleLogo(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;
};

} // namespace corvella
