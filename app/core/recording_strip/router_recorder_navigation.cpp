#include "core/recording_strip/router_recorder_navigation.h"

#include "core/recording_strip/recording_state.h"
#include "router/router.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QDeadlineTimer>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

namespace corvella {

RouterRecorderNavigation::RouterRecorderNavigation(Router &router, QObject *parent)
    : RecorderNavigation(parent)
    , m_router(&router)
{
    auto bump = [this] {
        ++m_configuration;
        emit changed();
    };
    connect(&router, &Router::locationChanged, this, bump);
    connect(router.rootNavigator(), &NavigatorModel::pagesChanged, this, bump);
}

void RouterRecorderNavigation::setWindow(QQuickWindow *window)
{
    m_window = window;
}

bool RouterRecorderNavigation::onShell() const
{
    if (!m_router)
        return true;
    const auto &pages = m_router->rootNavigator()->pageList();
    return pages.isEmpty() || pages.constLast().kind == PageKind::shell;
}

bool RouterRecorderNavigation::noteOnTop() const
{
    if (!m_router)
        return false;
    const auto &pages = m_router->rootNavigator()->pageList();
    if (pages.isEmpty())
        return false;
    static const QRegularExpression notePath(QStringLiteral("^/note/[^/]+/?$"));
    return notePath.match(QUrl(pages.constLast().location).path()).hasMatch();
}

bool RouterRecorderNavigation::canPop() const
{
    return m_router && m_router->rootNavigator()->depth() > 1;
}

QCoro::Task<bool> RouterRecorderNavigation::maybePop()
{
    if (!canPop())
        co_return false;
    // Guarded: a page that refuses to close (unsaved edits) stays and is told, and the way back stops there.
    const bool handled = m_router->maybePop();
    co_return handled;
}

void RouterRecorderNavigation::goHome()
{
    if (m_router)
        m_router->go(QStringLiteral("/"));
}

QCoro::Task<void> RouterRecorderNavigation::nextFrame()
{
    if (QPointer<QQuickWindow> window = m_window) {
        // afterAnimating comes on this thread when the next frame starts; the turn of the event loop after
        // it lies past that frame's end.
        window->update();
        co_await qCoro(window.data(), &QQuickWindow::afterAnimating, std::chrono::milliseconds(250));
    }
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(0);
    co_await timer;
}

} // namespace corvella
