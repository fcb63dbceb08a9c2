#pragma once

#include "core/state/async_value.h"
#include "core/state/request_counter.h"

#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <exception>
#include <functional>

namespace corvella {

// The signal side of RevisionRead (a class template cannot declare signals).
class RevisionReadSignals : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void stateChanged();
};

// A value read once at construction and again after every raise of a revision counter, for per-item
// providers that show a stored record: a writer raises the counter after a change and every reader reads
// again. A read that a newer one overtook is dropped.
template<class T>
class RevisionRead : public RevisionReadSignals
{
public:
    using Read = std::function<QCoro::Task<T>()>;

    RevisionRead(RequestCounter &revision, Read read, QObject *parent = nullptr)
        : RevisionReadSignals(parent)
        , m_read(std::move(read))
    {
        connect(&revision, &RequestCounter::valueChanged, this, [this] { reload(); });
        reload();
    }

    const AsyncValue<T> &state() const { return m_state; }

private:
    void reload()
    {
        const quint64 generation = ++m_generation;
        if (m_generation > 1) {
            m_state = m_state.reloading();
            emit stateChanged();
        }
        readInto(generation);
    }

    QCoro::Task<> readInto(quint64 generation)
    {
        QPointer<RevisionReadSignals> self(this);
        std::exception_ptr failure;
        std::optional<T> value;
        try {
            value = co_await m_read();
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self || generation != m_generation)
            co_return;
        m_state = failure ? m_state.failed(failure) : AsyncValue<T>::data(std::move(*value));
        emit stateChanged();
    }

    Read m_read;
    AsyncValue<T> m_state;
    quint64 m_generation = 0;
};

} // namespace corvella
