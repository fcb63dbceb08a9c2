#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

// The colours of a network image that did not load: a flat pale area with the broken-image mark, the same in
// both themes (it stands where a picture would be).
class NetworkImageLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor failedFill READ failedFill CONSTANT)
public:
    using QObject::QObject;

    QColor failedFill() const { return QColor(0xCE, 0xDA, 0xE5); }
};

} // namespace corvella
