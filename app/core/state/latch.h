#pragma once

#include <QObject>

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

} // namespace corvella
