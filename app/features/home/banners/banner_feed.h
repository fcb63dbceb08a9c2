#pragma once

#include "providers/provider.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvella {

// What one banner request came back with: a list, nothing (a null or non-list answer), an error the backend
// sent about the request itself (a failed query, such as an unknown procedure), or no answer at all (a
// time-out, no connection).
struct BannerReply
{
    enum class Kind { list, nothing, backendError, failed };

    Kind kind = Kind::failed;
    QJsonArray list;
    QString message;

    static BannerReply of(QJsonArray list) { return {Kind::list, std::move(list), {}}; }
    static BannerReply none() { return {Kind::nothing, {}, {}}; }
    static BannerReply backendError(QString message) { return {Kind::backendError, {}, std::move(message)}; }
    static BannerReply failure(QString message) { return {Kind::failed, {}, std::move(message)}; }
};

// Where the carousel's banners come from: the per-user procedure, the plain table of enabled banners, and who
// is asking (the cache keeps one per-user list per account). Never throws.
class BannerFeed : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~BannerFeed() override;

    // The signed-in user's id; none when nobody is signed in.
    virtual std::optional<QString> userId() const = 0;
    // `banners_for_me` with its p_platform, p_version, p_build and p_locale.
    virtual QCoro::Task<BannerReply> bannersForMe(QJsonObject params) = 0;
    // The enabled rows of `marketing_banners` by sort order.
    virtual QCoro::Task<BannerReply> enabledBanners() = 0;
};

extern const Provider<BannerFeed> bannerFeedProvider;

} // namespace corvella
