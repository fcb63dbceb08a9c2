#pragma once

// The summary views' colours that differ between the light and the dark theme.

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

class SummarizeLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // The prompt card: the accent background with a thin primary border.
    Q_INVOKABLE static QColor promptFill(bool dark);
    Q_INVOKABLE static QColor promptBorder(bool dark);
    Q_INVOKABLE static QColor promptInk(bool dark);
    // The progress panel: lightly tinted with teal.
    Q_INVOKABLE static QColor panelFill(bool dark);
    Q_INVOKABLE static QColor panelBorder(bool dark);
    // The placeholder's bars.
    Q_INVOKABLE static QColor skeletonBar(bool dark);
    Q_INVOKABLE static QColor mutedInk(bool dark);
};

} // namespace corvella
