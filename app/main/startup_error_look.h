#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

// The colours of the window that replaces the app when start-up fails. It comes before the user's theme is
// known, so it has one dark look of its own.
class StartupErrorLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit StartupErrorLook(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static QColor background();
    // The sentence under the heading, and the error with its trace.
    Q_INVOKABLE static QColor explanation();
    Q_INVOKABLE static QColor details();
};

} // namespace corvella
