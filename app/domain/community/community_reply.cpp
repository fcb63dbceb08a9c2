/*
 * Builds a reply from a JSON row and makes copies with another vote count.
 */
#include "domain/community/community_reply.h"

#include "domain/community/community_values.h"

namespace corvella {

CommunityReply CommunityReply::fromMap(const QJsonObject &row, const QDateTime &now)
{
    CommunityReply reply;
    reply.id = communityText(row.value(QStringLiteral("id")));
    reply.authorId = communityText(row.value(QStringLiteral("author_id")));
    // Kept as raw JSON, because a body is an array of paragraph objects and not plain text.
    reply.body = row.value(QStringLiteral("body"));
    reply.isAnswer = communityFlag(row.value(QStringLiteral("is_answer")));
    reply.voteCount = communityInt(row.value(QStringLiteral("vote_count")));
    reply.createdAt = communityDate(row.value(QStringLiteral("created_at")), now);
    return reply;
}

// An empty optional keeps the count, while zero is a value and sets it.
CommunityReply CommunityReply::copyWith(std::optional<qint64> votes) const
{
    CommunityReply copy = *this;
    if (votes)
        copy.voteCount = *votes;
    return copy;
}

} // namespace corvella
