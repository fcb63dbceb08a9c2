#pragma once

#include "core/recording_strip/recorder_navigation.h"
#include "core/recording_strip/recording_state.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>

#include <chrono>

class QQuickWindow;

namespace corvella {

class Router;

// The app's router. Its pages close without asking, and dialogs are not on its navigator.
class RouterRecorderNavigation : public RecorderNavigation
{
    Q_OBJECT
public:
    explicit RouterRecorderNavigation(Router &router, QObject *parent = nullptr);

    // The window whose frames nextFrame waits for; without one, nextFrame waits one turn of the event loop.
    void setWindow(QQuickWindow *window);

    bool onShell() const override;
    bool noteOnTop() const override;
    bool canPop() const override;
    bool topIsPopup() const override { return false; }
    quint64 configuration() const override { return m_configuration; }
    QCoro::Task<bool> maybePop() override;
    void goHome() override;
    QCoro::Task<void> nextFrame() override;

private:
    QPointer<Router> m_router;
    QPointer<QQuickWindow> m_window;
    quint64 m_configuration = 0;
};

} // namespace corvella
