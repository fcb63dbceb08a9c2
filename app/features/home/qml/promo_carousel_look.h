#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace corvella {

// The announcement cards' colours: the same in both themes, since the cards carry their own dark ground
// (a gradient by variant, or a picture under a shade) with white text on it.
class PromoCarouselLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor shadeStart READ shadeStart CONSTANT)
    Q_PROPERTY(QColor shadeEnd READ shadeEnd CONSTANT)
    Q_PROPERTY(QColor title READ title CONSTANT)
    Q_PROPERTY(QColor subtitle READ subtitle CONSTANT)
    Q_PROPERTY(QColor actionPill READ actionPill CONSTANT)
    Q_PROPERTY(QColor dotsPill READ dotsPill CONSTANT)
    Q_PROPERTY(QColor dot READ dot CONSTANT)
    Q_PROPERTY(QColor currentDot READ currentDot CONSTANT)
public:
    using QObject::QObject;

    // The card's ground without a picture, left to right, by variant ("info", "success", anything else).
    Q_INVOKABLE static QColor gradientStart(const QString &variant);
    Q_INVOKABLE static QColor gradientEnd(const QString &variant);
    // The pixel height of one line of the card's text at this size, as the strip's height counts it.
    Q_INVOKABLE static qreal lineHeight(qreal size, const QString &text);

    QColor shadeStart() const { return QColor::fromRgbF(0, 0, 0, 0.65f); }
    QColor shadeEnd() const { return QColor::fromRgbF(0, 0, 0, 0.15f); }
    QColor title() const { return QColor(Qt::white); }
    QColor subtitle() const { return QColor::fromRgbF(1, 1, 1, 0.92f); }
    QColor actionPill() const { return QColor::fromRgbF(1, 1, 1, 0.22f); }
    QColor dotsPill() const { return QColor::fromRgbF(0, 0, 0, 0.18f); }
    QColor dot() const { return QColor::fromRgbF(1, 1, 1, 0.6f); }
    QColor currentDot() const { return QColor(Qt::white); }
};

} // namespace corvella
