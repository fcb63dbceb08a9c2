#pragma once

#include <QPoint>
#include <QQuickView>
#include <QSize>

namespace corvella {

// A host window that floats above every other window on every workspace and never takes the keyboard focus,
// so that the program the user types into keeps it: the dictation overlay, the meeting prompts and the
// recording bar. Its content is a QML view of the host's, set with `setSource` and `setInitialProperties`.
// The window system places it where `moveTo` says on X11; on Wayland the compositor places it.
class FloatingPanel : public QQuickView
{
    Q_OBJECT
public:
    // A panel of the given size whose views are made by `engine` (not owned).
    FloatingPanel(QQmlEngine &engine, const QSize &size, QWindow *parent = nullptr);

    // Whether this window system puts a window where the program asks.
    static bool placesWindows();
    // Logs, once a run, what floating windows cannot do on this desktop, so that a report has the reason.
    static void logDesktopLimits();

    // Puts the panel's top-left corner at a point of the desktop (Qt's coordinates, y down). Nothing on a
    // window system that places windows itself.
    void moveTo(const QPoint &topLeft);
    // Shows the panel without activating it; nothing while it is shown.
    void present();

private:
    void markForEveryWorkspace();
};

} // namespace corvella
