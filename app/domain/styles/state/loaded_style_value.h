#pragma once

#include "core/state/async_value.h"
#include "domain/styles/state/style_value_signals.h"

#include <QPointer>

#include <QCoroTask>

#include <functional>
#include <utility>

namespace corvella {

// A value of the writing styles that is read from the backend as a whole: loading (keeping the last value),
// the value, or the read's failure. It loads when made and again on reload(); a load overtaken by a newer one
// drops its answer.
template<class T>
class LoadedStyleValue : public StyleValueSignals
{
public:
    using Load = std::function<QCoro::Task<T>()>;

    explicit LoadedStyleValue(Load load, QObject *parent = nullptr)
        : StyleValueSignals(parent)
        , m_load(std::move(load))
    {
        reload();
    }

    const AsyncValue<T> &state() const { return m_state; }
    // The value held, or an empty one.
    T valueOrEmpty() const { return m_state.value.value_or(T{}); }

    void reload()
    {
        m_state = m_state.reloading();
        emit stateChanged();
        run(++m_generation);
    }

    // Forgets the value (another user signed in) and loads again.
    void startOver()
    {
        m_state = AsyncValue<T>{};
        reload();
    }

private:
    QCoro::Task<> run(quint64 generation)
    {
        QPointer<StyleValueSignals> self(this);
        AsyncValue<T> next;
        try {
            T loaded = co_await m_load();
            next = AsyncValue<T>::data(std::move(loaded));
        } catch (...) {
            if (self)
                next = m_state.failed(std::current_exception());
        }
        if (!self || generation != m_generation)
            co_return;
        m_state = std::move(next);
        emit stateChanged();
    }

    Load m_load;
    AsyncValue<T> m_state;
    quint64 m_generation = 0;
};

} // namespace corvella
