#pragma once

#include "core/network/network_triage.h"
#include "core/network/triage_timer.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <QCoroSignal>

namespace corvella::test {

// Probes answered from a table: a URL answers when it is marked reachable. A held URL's probe waits until
// it is released, so that tests can act while a check is running.
class FakeNetwork : public QObject
{
    Q_OBJECT
public:
    QHash<QString, bool> reachable;
    QSet<QString> held;
    QStringList probed;

    ProbeFunction probe()
    {
        return [this](QUrl url, std::chrono::milliseconds) { return run(url.toString()); };
    }

    int count(const QString &url) const { return int(probed.count(url)); }

    void release(const QString &url)
    {
        held.remove(url);
        emit released();
    }

signals:
    void released();

private:
    QCoro::Task<bool> run(QString url)
    {
        probed.append(url);
        while (held.contains(url))
            co_await qCoro(this, &FakeNetwork::released);
        co_return reachable.value(url, false);
    }
};

// The re-check timer, fired by hand.
class FakeTriageTimer : public TriageTimer
{
public:
    struct Shared
    {
        std::optional<std::chrono::milliseconds> pending;
        std::function<void()> fire;
        int starts = 0;
    };
    explicit FakeTriageTimer(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}
    void start(std::chrono::milliseconds delay, std::function<void()> fire) override
    {
        m_shared->pending = delay;
        m_shared->fire = std::move(fire);
        ++m_shared->starts;
    }
    void cancel() override
    {
        m_shared->pending.reset();
        m_shared->fire = nullptr;
    }

private:
    std::shared_ptr<Shared> m_shared;
};

} // namespace corvella::test
