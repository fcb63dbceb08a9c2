#pragma once

#include "domain/community/guide_post.h"

#include <QHash>
#include <QList>

#include <optional>

namespace corvella {

// The last guide list read per language, so that the learning area shows it at once while it reads again.
// Kept for the whole run, across sign-outs: the posts are the same for every member.
class CommunityGuideCache
{
public:
    std::optional<QList<GuidePost>> lastGuides(const QString &language) const;
    void store(const QString &language, const QList<GuidePost> &guides);

private:
    QHash<QString, QList<GuidePost>> m_guides;
};

} // namespace corvella
