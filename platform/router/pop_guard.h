#pragma once

#include <QObject>

namespace corvella {

// A page's say over being closed. While canPop is false the router's guarded pop (maybePop) leaves the page
// where it is and emits popRefused, so that the page can react (ask to save, confirm a discard). A plain
// pop() is an order and never asks.
class PopGuard : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool canPop READ canPop WRITE setCanPop NOTIFY canPopChanged)
public:
    using QObject::QObject;

    bool canPop() const { return m_canPop; }
    void setCanPop(bool canPop);

signals:
    void canPopChanged();
    // A guarded pop was refused.
    void popRefused();

private:
    bool m_canPop = true;
};

} // namespace corvella
