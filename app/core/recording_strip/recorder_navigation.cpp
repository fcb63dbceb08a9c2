#include "core/recording_strip/recorder_navigation.h"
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

RecorderNavigation::~RecorderNavigation() = default;

namespace {

// True once the shell is the top match, false when it did not come within wait or the router went away.
QCoro::Task<bool> waitForShell(QPointer<RecorderNavigation> navigation, std::chrono::milliseconds wait)
{
    const QDeadlineTimer deadline(wait);
    while (navigation && !navigation->onShell()) {
        const auto left = std::chrono::milliseconds(deadline.remainingTime());
        if (left.count() <= 0)
            co_return false;
        // The signal connection ends with this wait, also when it times out.
        co_await qCoro(navigation.data(), &RecorderNavigation::changed, left);
    }
    co_return bool(navigation);
}

} // namespace

QCoro::Task<void> returnToRecorder(QPointer<RecorderNavigation> navigation, QPointer<QObject> host,
    QPointer<RequestCounter> expandRequest, std::chrono::milliseconds wait)
{
    if (!navigation)
        co_return;
    for (int attempt = 0; attempt < 8; ++attempt) {
        if (navigation->onShell() || !navigation->canPop())
            break;
        const bool popup = navigation->topIsPopup();
        const quint64 before = navigation->configuration();
        const bool handled = co_await navigation->maybePop();
        if (!host || !navigation)
            co_return;
        if (!handled)
            break;
        // A full page that declined to close keeps the configuration: it stays, and so does the user.
        if (!popup && navigation->configuration() == before)
            co_return;
    }
    if (!host || !navigation)
        co_return;
    if (!navigation->onShell()) {
        navigation->goHome();
        const bool arrived = co_await waitForShell(navigation, wait);
        if (!arrived || !host || !navigation)
            co_return;
        co_await navigation->nextFrame();
        if (!host)
            co_return;
    }
    if (expandRequest)
        expandRequest->bump();
}

} // namespace corvella
