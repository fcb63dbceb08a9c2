/*
 * Asks the backend for banners and turns each outcome into a BannerReply, so that a failed request
 * is a value rather than an exception. Both requests go through withinDeadline, which shares a
 * BannerCall with answerFrom: one waits on it, the other fills it. Whichever of the two finishes
 * second lets the call go, since the request is not cancelled when its time runs out.
 */
#include "features/home/banners/backend_banner_feed.h"

#include "backend_client/backend_client.h"
#include "backend_client/backend_errors.h"
#include "core/session/session_providers.h"
#include "coro/next_emission.h"
#include "features/home/banners/banner_call.h"

namespace corvella {

BackendBannerFeed::BackendBannerFeed(BackendClient *client, CurrentUserNotifier *user,
                                     std::chrono::milliseconds deadline, QObject *parent)
    : BannerFeed(parent)
    , m_client(client)
    , m_user(user)
    , m_deadline(deadline)
{
}

std::optional<QString> BackendBannerFeed::userId() const
{
    if (!m_user || !m_user->signedIn())
        return std::nullopt;
    return m_user->userId();
}

QCoro::Task<BannerReply> BackendBannerFeed::bannersForMe(QJsonObject params)
{
    if (!m_client)
        co_return BannerReply::failure(QStringLiteral("no backend client"));
    co_return co_await withinDeadline(m_client->rpc(QStringLiteral("banners_for_me"), params));
}

QCoro::Task<BannerReply> BackendBannerFeed::enabledBanners()
{
    if (!m_client)
        co_return BannerReply::failure(QStringLiteral("no backend client"));
    PostgrestQuery query = m_client->from(QStringLiteral("marketing_banners"));
    query.select().eq(QStringLiteral("enabled"), true).order(QStringLiteral("sort_order"));
    co_return co_await withinDeadline(std::move(query));
}

QCoro::Task<BannerReply> BackendBannerFeed::withinDeadline(PostgrestQuery query)
{
    // When the deadline comes first, the request still answers into the call later and lets it go then.
    QPointer<BannerCall> call = new BannerCall();
    answerFrom(call, std::move(query));
    // The request may have been answered before this line; waiting then would miss the signal and
    // last until the deadline.
    if (call && !call->reply()) {
        auto answered = nextEmission(call.data(), &BannerCall::answered, m_deadline);
        co_await answered;
    }
    if (!call)
        co_return BannerReply::failure(QStringLiteral("request gone"));
    if (!call->reply()) {
        // Storing the timeout marks the call as given up: answerFrom then finds a reply in it and
        // deletes it.
        call->answer(BannerReply::failure(QStringLiteral("timed out")));
        co_return *call->reply();
    }
    const BannerReply reply = *call->reply();
    // Deferred, because the wait can end inside the call's own signal.
    call->deleteLater();
    co_return reply;
}

QCoro::Task<> BackendBannerFeed::answerFrom(QPointer<BannerCall> call, PostgrestQuery query)
{
    BannerReply reply;
    try {
        const PostgrestResponse response = co_await query.execute();
        reply = response.data.isArray() ? BannerReply::of(response.data.toArray()) : BannerReply::none();
    } catch (const PostgrestError &error) {
        reply = BannerReply::backendError(error.message());
    } catch (const std::exception &error) {
        reply = BannerReply::failure(QString::fromUtf8(error.what()));
    } catch (...) {
        reply = BannerReply::failure(QStringLiteral("unknown failure"));
    }
    if (!call)
        co_return;
    // A call that already holds an answer was given up by its asker: nobody else will let it go.
    const bool late = call->reply().has_value();
    // late has to be read before this, as answer fills an empty reply and would make it true for
    // every call.
    call->answer(std::move(reply));
    if (late)
        call->deleteLater();
}

} // namespace corvella
