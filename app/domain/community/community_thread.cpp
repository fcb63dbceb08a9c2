/*
 * Turns a stored thread row into a record through the community value readers, so a missing or
 * oddly typed field becomes a default instead of an error. copyWith then gives a changed copy with
 * new counts and leaves the original as it was.
 */
#include "domain/community/community_thread.h"

#include "domain/community/community_values.h"

namespace corvella {

CommunityThread CommunityThread::fromMap(const QJsonObject &row, const QDateTime &now)
{
    CommunityThread thread;
    thread.id = communityText(row.value(QStringLiteral("id")));
    thread.authorId = communityText(row.value(QStringLiteral("author_id")));
    // An empty text counts as missing here too, so both null and "" become "discussion".
    thread.type = communityTextOrNull(row.value(QStringLiteral("type"))).value_or(QStringLiteral("discussion"));
    thread.title = communityText(row.value(QStringLiteral("title")));
    thread.body = row.value(QStringLiteral("body"));
    thread.status = communityTextOrNull(row.value(QStringLiteral("status"))).value_or(QStringLiteral("open"));
    thread.pinned = communityFlag(row.value(QStringLiteral("pinned")));
    thread.locked = communityFlag(row.value(QStringLiteral("locked")));
    thread.voteCount = communityInt(row.value(QStringLiteral("vote_count")));
    thread.replyCount = communityInt(row.value(QStringLiteral("reply_count")));
    // Both dates fall back to the same `now`, so a row with neither gets two equal times.
    thread.lastActivityAt = communityDate(row.value(QStringLiteral("last_activity_at")), now);
    thread.createdAt = communityDate(row.value(QStringLiteral("created_at")), now);
    return thread;
}

CommunityThread CommunityThread::copyWith(std::optional<qint64> votes, std::optional<qint64> replies) const
{
    CommunityThread copy = *this;
    // An absent count keeps the old value, while a given 0 is stored as 0.
    if (votes)
        copy.voteCount = *votes;
    if (replies)
        copy.replyCount = *replies;
    return copy;
}

} // namespace corvella
