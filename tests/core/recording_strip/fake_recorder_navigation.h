#pragma once

#include "core/recording_strip/recorder_navigation.h"

#include <QList>
#include <QPointer>

namespace corvella {

// A root navigator as a list of routes, bottom first, "shell" at the bottom when the shell is shown.
class FakeRecorderNavigation : public RecorderNavigation
{
    Q_OBJECT
public:
    struct Route
    {
        QString name;
        bool popup = false;
        // A page with unsaved work that declines to close.
        bool refuses = false;
    };

    QList<Route> stack{{QStringLiteral("shell")}};
    // Whether going home reaches the shell.
    bool homeArrives = true;
    // Destroyed during the next pop, as when the strip's view goes away meanwhile.
    QPointer<QObject> destroyOnPop;
    QStringList popped;
    int wentHome = 0;

    bool onShell() const override { return stack.isEmpty() || stack.constLast().name == QLatin1String("shell"); }
    bool noteOnTop() const override { return !stack.isEmpty() && stack.constLast().name.startsWith(QLatin1String("/note/")); }
    bool canPop() const override { return stack.size() > 1; }
    bool topIsPopup() const override { return !stack.isEmpty() && stack.constLast().popup; }
    quint64 configuration() const override { return m_configuration; }
    QCoro::Task<bool> maybePop() override
    {
        if (destroyOnPop)
            delete destroyOnPop.data();
        if (!canPop())
            co_return false;
        if (stack.constLast().refuses)
            co_return true;
        const Route top = stack.takeLast();
        popped << top.name;
        if (!top.popup)
            ++m_configuration;
        emit changed();
        co_return true;
    }
    void goHome() override
    {
        ++wentHome;
        if (!homeArrives)
            return;
        stack = {{QStringLiteral("shell")}};
        ++m_configuration;
        emit changed();
    }
    QCoro::Task<void> nextFrame() override { co_return; }

    void show(QList<Route> routes)
    {
        stack = std::move(routes);
        ++m_configuration;
        emit changed();
    }

private:
    quint64 m_configuration = 0;
};

} // namespace corvella
