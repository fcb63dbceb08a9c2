#pragma once

#include <QObject>
#include <QQmlEngine>

namespace corvella {

// The settings frame's rules for views: whether a window shows it and how wide its list is.
class SettingsLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE bool framed(double windowWidth) const;
    Q_INVOKABLE double listWidth(double windowWidth) const;
    // The list alone: capped at 720 from 600 wide, else the window's width.
    Q_INVOKABLE double aloneContentWidth(double availableWidth, double windowWidth) const;
};

} // namespace corvella
