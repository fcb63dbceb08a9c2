#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

// The imports views' colours: some follow the theme's brightness, the marks drawn over a photo do not.
class ImportLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit ImportLook(QObject *parent = nullptr) : QObject(parent) {}

    // A choice that throws work away.
    Q_INVOKABLE static QColor destructive(bool dark);
    // Round marks over a page's photo, dark and see-through so that any photo shows under them: the page
    // number, and the button that takes the page out (a little darker, for a target to tap).
    Q_INVOKABLE static QColor pageNumberFill() { return QColor::fromRgba(0xB0000000); }
    Q_INVOKABLE static QColor removePageFill() { return QColor::fromRgba(0xC0000000); }
};

} // namespace corvella
