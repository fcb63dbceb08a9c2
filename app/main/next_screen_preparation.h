#pragma once

#include <QPointer>
#include <QQmlComponent>
#include <QUrl>

namespace corvella {

class Router;

// Compiles the screen that follows the splash while the splash stands, on the engine's loader thread, so that
// the hand-over after the splash's decision only has to create the screen's objects. The compiled types stay
// cached in the engine while the component lives; it is released once the router has left the splash, by
// then the screen holds its own reference.
class NextScreenPreparation : public QObject
{
    Q_OBJECT

public:
    NextScreenPreparation(QQmlEngine &engine, const QUrl &screen, Router &router, QObject *parent = nullptr);

    // The component being compiled or compiled; null once released.
    QQmlComponent *component() const { return m_component; }

private:
    void release();

    QPointer<QQmlComponent> m_component;
};

// The screen the splash leads to: the app's shell with a stored session, the sign-in screen without one.
QUrl screenAfterSplash(bool hasSession);

} // namespace corvella
