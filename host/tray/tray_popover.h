#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QRect>

namespace corvella {

class FloatingViewsEngine;
class MenuBarViewModel;

// The tray's panel: a frameless Qt Quick window of the host's floating views, made the first time it opens, placed
// against the tray item (else near the pointer) inside the available area, and closed when it loses the focus.
// On Wayland the compositor places it.
class TrayPopover : public QObject
{
    Q_OBJECT
public:
    // Neither is owned; both outlive the panel.
    TrayPopover(MenuBarViewModel &model, FloatingViewsEngine &views, QObject *parent = nullptr);
    ~TrayPopover() override;

    bool isShown() const;
    // The item's rectangle on the screen, when the tray tells it.
    void open(const QRect &item);
    void close();
    // The panel's window once made (tests).
    QQuickWindow *window() const { return m_window.data(); }

private:
    bool make();

    MenuBarViewModel &m_model;
    FloatingViewsEngine &m_views;
    QPointer<QQuickWindow> m_window;
};

} // namespace corvella
