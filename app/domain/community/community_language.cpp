/*
 * Chooses among rows that hold the same post in several languages. Each function makes one pass,
 * keeps the first candidate and lets an exact locale match win over it.
 */
#include "domain/community/community_language.h"

#include "domain/community/community_values.h"

#include <QHash>

namespace corvella {

QList<GuidePost> pickGuidesForLanguage(const QList<GuidePost> &posts, const QString &language)
{
    QList<GuidePost> chosen;
    // Index in `chosen` by slug. For rows a/en, b/en, a/my and language my, the third replaces the
    // first at index 0, giving a/my, b/en.
    QHash<QString, qsizetype> positionOfSlug;
    for (const GuidePost &post : posts) {
        if (post.slug.isEmpty())
            continue;
        const auto found = positionOfSlug.constFind(post.slug);
        if (found == positionOfSlug.constEnd()) {
            positionOfSlug.insert(post.slug, chosen.size());
            chosen.append(post);
            continue;
        }
        GuidePost &current = chosen[*found];
        // Once a match is in place, later rows in the same language do not replace it.
        if (current.locale != language && post.locale == language)
            current = post;
    }
    return chosen;
}

std::optional<QJsonObject> pickPostRowForLanguage(const QJsonArray &rows, const QString &language)
{
    std::optional<QJsonObject> first;
    for (const QJsonValue &value : rows) {
        if (!value.isObject())
            continue;
        const QJsonObject row = value.toObject();
        if (communityText(row.value(QStringLiteral("locale"))) == language)
            return row;
        if (!first)
            first = row;
    }
    return first;
}

} // namespace corvella
