#pragma once

#include "lifecycle/lifecycle_source.h"

#include <QPointer>
#include <QWindow>

namespace corvella {

// Lifecycle from the application's state and the main window's visibility: active and visible is resumed,
// visible but not active is inactive, a minimised or hidden window is hidden, an application the system
// suspended or hid is paused; quitting is detached. While the desktop's screen is locked the app counts as
// paused, since nobody sees it then.
class WindowLifecycleSource : public LifecycleSource
{
    Q_OBJECT
public:
    // Follows the window when given; else the application's state alone.
    explicit WindowLifecycleSource(QWindow *window = nullptr, QObject *parent = nullptr);

    AppLifecycleState state() const override { return m_state; }
    void setWindow(QWindow *window);
    // The desktop's screen was locked or opened.
    void setScreenLocked(bool locked);

    // The state for a given application state and window visibility.
    static AppLifecycleState stateFor(Qt::ApplicationState application, QWindow::Visibility visibility,
                                      bool screenLocked = false);

private:
    void update();
    void moveTo(AppLifecycleState next);

    QPointer<QWindow> m_window;
    AppLifecycleState m_state = AppLifecycleState::resumed;
    bool m_screenLocked = false;
};

} // namespace corvella
