#pragma once

#include <QQuickItem>
#include <QString>

#include <functional>

namespace corvella {

// What the summary flow tells the person, near the view given.
class SummaryNotices
{
public:
    virtual ~SummaryNotices() = default;

    // False while offline or blocked; it has then told the user itself.
    virtual bool requireOnline(QQuickItem *context) = 0;
    // A short floating bar with one action; it stays until acted on or dismissed.
    virtual void showNudge(QQuickItem *context, QString message, QString actionLabel, std::function<void()> action) = 0;
};

} // namespace corvella
