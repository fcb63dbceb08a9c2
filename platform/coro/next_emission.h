#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <coroutine>
#include <memory>
#include <optional>

namespace corvella {

// Awaits the next emission of a signal without arguments, resuming the awaiting coroutine exactly once, from the
// event loop. Use it instead of QCoro's signal awaiter for any signal that may be emitted more than once: that
// awaiter posts one resumption per emission made before the event loop runs, and the second one resumes a
// coroutine that has already moved on.
//
//   const bool emitted = co_await nextEmission(manager, &ChunkManager::transcriptionsSettled);
//
// Answers true when the signal was emitted, false when the time-out (if any) passed first or the sender was
// destroyed. Keep the awaiter in a local and await that: this compiler destroys a temporary awaited in place twice.
template<class Sender>
class NextEmission
{
public:
    NextEmission(Sender *sender, void (Sender::*signal)(), std::optional<std::chrono::milliseconds> timeout)
        : m_sender(sender)
        , m_signal(signal)
        , m_timeout(timeout)
    {
    }

    bool await_ready() const noexcept { return !m_sender; }

    void await_suspend(std::coroutine_handle<> awaiting)
    {
        auto state = std::make_shared<State>();
        state->awaiting = awaiting;
        m_state = state;
        // Single-shot: the connection is gone the moment the first emission is made, before its call is queued,
        // so later emissions queue nothing.
        state->emitted = QObject::connect(
            m_sender, m_signal, &state->context, [state] { finish(state, true); },
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        state->destroyed = QObject::connect(
            m_sender, &QObject::destroyed, &state->context, [state] { finish(state, false); },
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        if (m_timeout) {
            state->timer.setSingleShot(true);
            state->timedOut =
                QObject::connect(&state->timer, &QTimer::timeout, &state->context, [state] { finish(state, false); });
            state->timer.start(*m_timeout);
        }
    }

    bool await_resume() const noexcept { return m_state ? m_state->result : false; }

private:
    struct State
    {
        QObject context;
        QTimer timer;
        QMetaObject::Connection emitted;
        QMetaObject::Connection destroyed;
        QMetaObject::Connection timedOut;
        std::coroutine_handle<> awaiting;
        bool done = false;
        bool result = false;
    };

    static void finish(const std::shared_ptr<State> &state, bool emitted)
    {
        if (state->done)
            return;
        state->done = true;
        state->result = emitted;
        state->timer.stop();
        // Each connection's slot holds the state; dropping all three lets it go once the awaiter is done with it.
        QObject::disconnect(state->emitted);
        QObject::disconnect(state->destroyed);
        QObject::disconnect(state->timedOut);
        std::exchange(state->awaiting, nullptr).resume();
    }

    QPointer<Sender> m_sender;
    void (Sender::*m_signal)();
    std::optional<std::chrono::milliseconds> m_timeout;
    std::shared_ptr<State> m_state;
};

template<class Sender>
NextEmission<Sender> nextEmission(Sender *sender, void (Sender::*signal)(),
                                  std::optional<std::chrono::milliseconds> timeout = std::nullopt)
{
    return NextEmission<Sender>(sender, signal, timeout);
}

} // namespace corvella
