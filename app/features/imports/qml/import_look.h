#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

// The imports views' colours that depend on the theme's brightness.
class ImportLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit ImportLook(QObject *parent = nullptr) : QObject(parent) {}

    // A choice that throws work away.
    Q_INVOKABLE static QColor destructive(bool dark);
};

} // namespace corvella
