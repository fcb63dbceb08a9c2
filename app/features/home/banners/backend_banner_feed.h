/*
 * Declares the feed that asks the backend for banners and tells which user is signed in; the
 * deadline given at construction bounds the wait for each request.
 */
#pragma once

#include "features/home/banners/banner_feed.h"

#include <QPointer>

#include <chrono>

namespace corvella {

class BackendClient;
class BannerCall;
class CurrentUserNotifier;
class PostgrestQuery;

// The banner requests over the backend client, each given up after its deadline.
class BackendBannerFeed : public BannerFeed
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDeadline{8000};

    BackendBannerFeed(BackendClient *client, CurrentUserNotifier *user, std::chrono::milliseconds deadline = kDeadline,
                      QObject *parent = nullptr);

    std::optional<QString> userId() const override;
    QCoro::Task<BannerReply> bannersForMe(QJsonObject params) override;
    QCoro::Task<BannerReply> enabledBanners() override;

private:
    QCoro::Task<BannerReply> withinDeadline(PostgrestQuery query);
    // Static, with the call held by a QPointer: a request can outlast the feed and its asker, and
    // touches neither once they are gone.
    static QCoro::Task<> answerFrom(QPointer<BannerCall> call, PostgrestQuery query);

    QPointer<BackendClient> m_client;
    QPointer<CurrentUserNotifier> m_user;
    std::chrono::milliseconds m_deadline;
};

} // namespace corvella
