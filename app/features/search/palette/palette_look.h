#pragma once

// The colours of the command palette that differ between light and dark.

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

class PaletteLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit PaletteLook(QObject *parent = nullptr) : QObject(parent) {}

    // The dimmed barrier behind the panel.
    Q_INVOKABLE static QColor barrier(bool dark);
    // The tint behind the selected row.
    Q_INVOKABLE static QColor selectedFill(bool dark);
};

} // namespace corvella
