#pragma once

#include "features/home/banners/banner_feed.h"

#include <QObject>

#include <optional>

namespace corvella {

// One banner request on its way: the reply once it came, and a signal that says so, so that the asker can
// wait for it or for its deadline, whichever comes first.
class BannerCall : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    const std::optional<BannerReply> &reply() const { return m_reply; }
    // The first answer counts; later ones (a reply after its deadline) are dropped.
    void answer(BannerReply reply)
    {
        if (m_reply)
            return;
        m_reply = std::move(reply);
        emit answered();
    }

signals:
    void answered();

private:
    std::optional<BannerReply> m_reply;
};

} // namespace corvella
