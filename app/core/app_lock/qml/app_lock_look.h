#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

// The colours of the lock view and the privacy cover, which hide everything behind them in both looks.
class AppLockLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit AppLockLook(QObject *parent = nullptr) : QObject(parent) {}

    // Opaque, so that nothing of the app shows through.
    Q_INVOKABLE static QColor background(bool dark);
};

} // namespace corvella
