#pragma once

#include "coro/next_emission.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <exception>

// A folder operation the test holds open until it lets it finish, and makes fail when it wants.
class HeldOperation : public QObject
{
    Q_OBJECT
public:
    bool held = false;
    std::exception_ptr failWith;

    QCoro::Task<> pass()
    {
        while (held) {
            auto opened = corvella::nextEmission(this, &HeldOperation::released);
            // False when this fake went away while the operation was held: touch nothing of it.
            if (!co_await opened)
                co_return;
        }
        if (failWith)
            std::rethrow_exception(failWith);
    }
    void release()
    {
        held = false;
        emit released();
    }

signals:
    void released();
};
