#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace corvella {

// What a permission row shows at its end, and the colours of the rows and the Accessibility guide's picture
// of the desktop's settings list. The views only lay these out.
class MacPermissionLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The row's trailing part: the owner's own view, "Allowed", a spinner, or the action button.
    enum Trailing { Custom, Allowed, Busy, Action };
    Q_ENUM(Trailing)

    explicit MacPermissionLook(QObject *parent = nullptr) : QObject(parent) {}

    // The first that holds wins: an owner's view, then allowed (even while busy), then busy, else the button.
    Q_INVOKABLE static int trailing(bool hasTrailing, bool allowed, bool busy);

    Q_INVOKABLE static QColor allowedColor() { return QColor::fromRgb(0xFF10B981); }
    // The drawn switch of the settings picture, in its on position, and the outline that marks the row.
    Q_INVOKABLE static QColor switchTrack() { return QColor::fromRgb(0xFF34C759); }
    Q_INVOKABLE static QColor switchKnob() { return QColor::fromRgb(0xFFFFFFFF); }
    Q_INVOKABLE static QColor rowOutline() { return QColor::fromRgb(0xFF36B7B9); }
    // The panel the picture sits on: light grey in the light look, dark grey in the dark.
    Q_INVOKABLE static QColor picturePanel(bool dark);
    Q_INVOKABLE static QColor pictureRow(bool dark);
    // The white number in each step's accent circle.
    Q_INVOKABLE static QColor stepNumber() { return QColor::fromRgb(0xFFFFFFFF); }
};

} // namespace corvella
