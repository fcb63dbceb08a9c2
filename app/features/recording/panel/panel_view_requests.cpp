/*
 * Turns the panel logic's requests into signals for a view and brings the view's replies back.
 * Confirmations and snack bars share one id counter, and the reply must carry the id it was asked
 * under. Questions wait as coroutines until their answer is stored, snack actions wait in a map
 * until tapped, and deferred work waits for a frame or a timeout.
 */
#include "features/recording/panel/panel_view_requests.h"

#include "coro/next_emission.h"

#include <QQuickWindow>
#include <QTimer>

namespace corvella {

namespace {

constexpr std::chrono::milliseconds kFrameWaitLimit{250};

} // namespace

PanelViewRequests::~PanelViewRequests() = default;

void PanelViewRequests::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    m_window = window;
    emit windowChanged();
}

QVariantMap PanelViewRequests::confirmOptions(const PanelConfirm &question)
{
    return {
        {QStringLiteral("title"), question.title},
        {QStringLiteral("message"), question.message},
        {QStringLiteral("confirmLabel"), question.confirmLabel},
        {QStringLiteral("cancelLabel"), question.cancelLabel},
        {QStringLiteral("isDestructive"), question.destructive},
    };
}

QCoro::Task<bool> PanelViewRequests::confirm(PanelConfirm question)
{
    // With nobody listening no answer could ever come, and the caller would wait for good.
    if (!isSignalConnected(QMetaMethod::fromSignal(&PanelViewRequests::confirmRequested)))
        co_return false;
    QPointer<PanelViewRequests> self(this);
    const int id = ++m_lastId;
    emit confirmRequested(id, confirmOptions(question));
    // confirmAnswered carries no id, so each waiting question wakes and looks for its own. With 4
    // and 5 open, answering 5 wakes both and 4 goes back to waiting. Checking before the first
    // wait also catches an answer given while confirmRequested was being emitted.
    while (self && !m_answers.contains(id)) {
        auto answered = nextEmission(this, &PanelViewRequests::confirmAnswered);
        co_await std::move(answered);
    }
    co_return self && m_answers.take(id);
}

// The answer is stored before the signal, since the woken question looks it up at once.
void PanelViewRequests::answerConfirm(int id, bool confirmed)
{
    m_answers.insert(id, confirmed);
    emit confirmAnswered();
}

void PanelViewRequests::showSnack(const QString &text, std::optional<std::chrono::milliseconds> shownFor,
                                  const QString &actionLabel, std::function<void()> action)
{
    const int id = ++m_lastId;
    // A label without an action would show a button that does nothing, so it is dropped.
    const QString label = action ? actionLabel : QString();
    if (action)
        m_snackActions.insert(id, std::move(action));
    emit snackRequested(id, text, shownFor ? int(shownFor->count()) : 0, label);
}

void PanelViewRequests::snackActionTapped(int id)
{
    // Taking the action out makes a second tap on the same bar do nothing; an unknown id yields an
    // empty function.
    if (const std::function<void()> action = m_snackActions.take(id))
        action();
}

void PanelViewRequests::afterNextFrame(std::function<void()> work)
{
    QPointer<PanelViewRequests> self(this);
    // Shared by the copies of run held by the frame connection and the timer, so whichever comes
    // first does the work and the other finds it done.
    auto done = std::make_shared<bool>(false);
    auto run = [self, done, work = std::move(work)] {
        if (!self || std::exchange(*done, true))
            return;
        work();
    };
    if (QQuickWindow *window = m_window) {
        // frameSwapped may come from the render thread; the work runs on this one, after that frame.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = connect(window, &QQuickWindow::frameSwapped, this, [connection, run] {
            QObject::disconnect(*connection);
            run();
        }, Qt::QueuedConnection);
        // An unchanged window may draw nothing by itself, so a frame is asked for.
        window->update();
        // A hidden or minimised window draws no frame; the work must still run.
        QTimer::singleShot(kFrameWaitLimit, this, [connection, run] {
            QObject::disconnect(*connection);
            run();
        });
        return;
    }
    QTimer::singleShot(0, this, run);
}

} // namespace corvella
