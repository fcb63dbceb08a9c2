#pragma once

#include <QString>

#include <QCoroTask>

namespace corvella {

// Where a word-by-word reveal is shown.
class TypewriterView
{
public:
    virtual ~TypewriterView() = default;

    // False once the page has gone or another reveal took over: the reveal stops at once.
    virtual bool alive() const = 0;
    // Shows the revealed part, always a prefix of the text.
    virtual void show(const QString &revealed) = 0;
    // Waits one tick.
    virtual QCoro::Task<> tick() = 0;
};

} // namespace corvella
