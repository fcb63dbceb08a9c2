#pragma once

#include "host/window/window_frame_store.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class QWindow;

namespace corvella {

class MacShell;

// The host's hold on the app's root window: it opens where it was left (or by the first-frame rule), is never
// smaller than 420 × 640, keeps its frame on every move and resize, and closing it only hides it. A close
// quits only when the host is set so and no recording runs, and then through the shell's quit question.
class MainWindow : public QObject
{
    Q_OBJECT
public:
    // The object name of the app's root window.
    static inline const QString rootName = QStringLiteral("CorvellaApp");

    // Waits for the app's root window to be shown for the first time. Neither argument is owned.
    MainWindow(MacShell &shell, Preferences &preferences, QObject *parent = nullptr);

    QWindow *window() const { return m_window.data(); }
    // Takes a window as the main window (the root window once it shows; tests).
    void adopt(QWindow &window);

signals:
    void adopted(QWindow *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void shape(QWindow &window);
    void saveFrame();
    void closeRequested();

    MacShell &m_shell;
    WindowFrameStore m_store;
    QPointer<QWindow> m_window;
    QTimer m_saveSoon;
};

} // namespace corvella
