#include "host/window/main_window.h"

#include "host/shell/mac_shell.h"
#include "preferences/preferences.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace corvella {

namespace {

// A drag moves the window many times a second; the frame is written once it rests.
constexpr int kSaveDelayMs = 300;

QList<WindowScreen> connectedScreens(const QWindow &window)
{
    QList<WindowScreen> screens;
    // The window's own screen first: a new window opens on it.
    if (QScreen *own = window.screen())
        screens.append({own->name(), own->availableGeometry()});
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen != window.screen())
            screens.append({screen->name(), screen->availableGeometry()});
    }
    return screens;
}

} // namespace

MainWindow::MainWindow(MacShell &shell, Preferences &preferences, QObject *parent)
    : QObject(parent)
    , m_shell(shell)
    , m_store(preferences)
{
    m_saveSoon.setSingleShot(true);
    m_saveSoon.setInterval(kSaveDelayMs);
    connect(&m_saveSoon, &QTimer::timeout, this, &MainWindow::saveFrame);
    qApp->installEventFilter(this);
}

void MainWindow::adopt(QWindow &window)
{
    if (m_window)
        return;
    qApp->removeEventFilter(this);
    m_window = &window;
    shape(window);
    window.installEventFilter(this);
    for (auto signal : {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged})
        connect(&window, signal, &m_saveSoon, qOverload<>(&QTimer::start));
    connect(qApp, &QCoreApplication::aboutToQuit, this, &MainWindow::saveFrame);
    m_shell.setWindow(&window);
    emit adopted(&window);
    // Set to start with only the panel item: the window goes as soon as it came, and a later start brings it.
    // Without a panel item it starts minimised instead, so that the program is never out of reach.
    if (m_shell.preferences().getBool(QStringLiteral("startHidden")).value_or(false)) {
        if (m_shell.parts().tray->offersWayBack())
            QTimer::singleShot(0, &window, &QWindow::hide);
        else
            QTimer::singleShot(0, &window, &QWindow::showMinimized);
    }
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The app's root window is shaped while it is being shown, before the desktop draws it.
    if (!m_window && event->type() == QEvent::Show && watched->objectName() == rootName) {
        if (auto *window = qobject_cast<QWindow *>(watched))
            adopt(*window);
        return false;
    }
    if (watched == m_window && event->type() == QEvent::Close) {
        event->ignore();
        closeRequested();
        return true;
    }
    return false;
}

void MainWindow::shape(QWindow &window)
{
    window.setMinimumSize(QSize(WindowFrame::minWidth, WindowFrame::minHeight));
    const bool sizeOnly = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    const QRect frame = WindowFrame::restored(m_store.load(), connectedScreens(window), sizeOnly);
    if (sizeOnly)
        window.resize(frame.size());
    else
        window.setGeometry(frame);
}

void MainWindow::saveFrame()
{
    m_saveSoon.stop();
    if (!m_window || m_window->visibility() != QWindow::Windowed)
        return;
    m_store.save({m_window->geometry(), m_window->screen() ? m_window->screen()->name() : QString()});
}

void MainWindow::closeRequested()
{
    saveFrame();
    if (m_shell.parts().tray->offersWayBack())
        m_window->hide();
    else
        m_window->showMinimized();
    if (m_shell.quitsWhenWindowCloses())
        m_shell.requestQuit();
}

} // namespace corvella
