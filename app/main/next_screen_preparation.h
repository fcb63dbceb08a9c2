#pragma once

#include <QList>
#include <QPointer>
#include <QQmlComponent>
#include <QUrl>

namespace corvella {

class Router;

// Compiles the screens that follow the splash while the splash stands, on the engine's loader thread, so that
// the hand-over after the splash's decision only has to create the screens' objects. The compiled types stay
// cached in the engine while the components live; they are released once the router has left the splash, by
// then the screens hold their own references.
class NextScreenPreparation : public QObject
{
    Q_OBJECT

public:
    NextScreenPreparation(QQmlEngine &engine, const QList<QUrl> &screens, Router &router, QObject *parent = nullptr);

    // The components being compiled or compiled; one that failed to compile is gone, and all are once released.
    QList<QQmlComponent *> components() const;
    // Whether none is being compiled any more.
    bool compiled() const;

signals:
    // Once, when the last component has been compiled or has failed, while the splash still stands.
    void allCompiled();

private:
    void announceIfCompiled();

    void release(QQmlComponent *component);
    void releaseAll();

    QList<QPointer<QQmlComponent>> m_components;
    bool m_announced = false;
};

// What the splash leads to: with a stored session the app's shell, with its sidebar and the screen of its
// first branch (the location "/"), which the shell's loaders load as it is made; without one the sign-in
// screen.
QList<QUrl> screensAfterSplash(bool hasSession);

} // namespace corvella
