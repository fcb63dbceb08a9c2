#pragma once

#include <QObject>

#include <functional>

namespace corvella {

// A gate that opens once. Coroutines wait for it with qCoro(latch, &Latch::opened) after checking isOpen():
// the signal comes once, so no second queued emission can reach a waiter that has already moved on.
class Latch : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    bool isOpen() const { return m_open; }
    // Opens the gate; later calls do nothing.
    void open();

signals:
    void opened();

private:
    bool m_open = false;
};

// Runs `work` now when the latch is open, else once it opens, unless `context` has gone by then.
void runWhenOpen(Latch &latch, QObject *context, std::function<void()> work);

} // namespace corvella
