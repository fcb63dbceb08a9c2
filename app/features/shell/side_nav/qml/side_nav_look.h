#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

// The sidebar's colours by the theme's brightness.
class SideNavLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit SideNavLook(QObject *parent = nullptr) : QObject(parent) {}

    // Glyphs and labels.
    Q_INVOKABLE static QColor ink(bool selected, bool dark);
    // A selected row or button.
    Q_INVOKABLE static QColor selectedFill(bool dark);
    // A row under the pointer.
    Q_INVOKABLE static QColor hoverFill(bool dark);
    // The wordmark's second half.
    Q_INVOKABLE static QColor accent(bool dark);
    // Folder tints, counts and section labels.
    Q_INVOKABLE static QColor muted(bool dark);
};

} // namespace corvella
