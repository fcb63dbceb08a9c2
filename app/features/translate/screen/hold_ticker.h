#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

namespace corvella {

// A repeating timer the translate screen's hold runs on: the 100 ms hold clock and the 90 ms level poll.
// Virtual so that tests drive the ticks themselves instead of waiting for real time.
class HoldTicker : public QObject
{
    Q_OBJECT

public:
    explicit HoldTicker(QObject *parent = nullptr);
    ~HoldTicker() override = default;

    virtual void start(std::chrono::milliseconds interval);
    virtual void stop();
    virtual bool isActive() const;

Q_SIGNALS:
    void ticked();

private:
    QTimer m_timer;
};

} // namespace corvella
