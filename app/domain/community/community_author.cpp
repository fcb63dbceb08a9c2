/*
 * Builds an author from a JSON row: the id is a plain string, while name and picture may be
 * absent.
 */
#include "domain/community/community_author.h"

#include "domain/community/community_values.h"

namespace corvella {

CommunityAuthor CommunityAuthor::fromMap(const QJsonObject &row)
{
    return {communityText(row.value(QStringLiteral("id"))), communityTextOrNull(row.value(QStringLiteral("display_name"))),
            communityTextOrNull(row.value(QStringLiteral("avatar_url")))};
}

} // namespace corvella
