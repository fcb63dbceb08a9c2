#pragma once

// The import banner's colours that differ between the light and the dark theme.

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

class ImportBannerLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // The box around the banner, tinted with its colour: 6 % (10 % dark) inside, 25 % at the edge.
    Q_INVOKABLE static QColor boxFill(const QColor &color, bool dark);
    Q_INVOKABLE static QColor boxBorder(const QColor &color);
    Q_INVOKABLE static QColor errorInk(bool dark);
    Q_INVOKABLE static QColor dismissInk(bool dark);
};

} // namespace corvella
