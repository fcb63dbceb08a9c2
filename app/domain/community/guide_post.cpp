/*
 * Builds a guide list entry from a stored row, using the community value readers so that fields of
 * the wrong type fall back instead of failing. Optional fields stay unset when the row has null or
 * an empty text.
 */
#include "domain/community/guide_post.h"

#include "domain/community/community_values.h"

namespace corvella {

GuidePost GuidePost::fromMap(const QJsonObject &row)
{
    GuidePost post;
    post.slug = communityText(row.value(QStringLiteral("slug")));
    post.locale = communityTextOrNull(row.value(QStringLiteral("locale")));
    post.kind = communityTextOrNull(row.value(QStringLiteral("kind"))).value_or(QStringLiteral("guide"));
    post.title = communityText(row.value(QStringLiteral("title")));
    post.excerpt = communityTextOrNull(row.value(QStringLiteral("excerpt")));
    post.coverImageUrl = communityTextOrNull(row.value(QStringLiteral("cover_image_url")));
    // Without a summary object the thumb stays unset and the counts stay 0. Inside one, a count
    // stored as the text "3" still reads as 3.
    const QJsonValue summary = row.value(QStringLiteral("media_summary"));
    if (summary.isObject()) {
        const QJsonObject media = summary.toObject();
        post.thumb = communityTextOrNull(media.value(QStringLiteral("thumb")));
        post.videos = communityInt(media.value(QStringLiteral("videos")));
        post.videoSeconds = communityInt(media.value(QStringLiteral("video_seconds")));
        post.documents = communityInt(media.value(QStringLiteral("documents")));
    }
    return post;
}

} // namespace corvella
