/*
 * Keeps one guide list per language, replaced whole by each store; a stored empty list is returned
 * as such, not as nothing.
 */
#include "domain/community/community_guide_cache.h"

namespace corvella {

std::optional<QList<GuidePost>> CommunityGuideCache::lastGuides(const QString &language) const
{
    const auto found = m_guides.constFind(language);
    if (found == m_guides.constEnd())
        return std::nullopt;
    return *found;
}

void CommunityGuideCache::store(const QString &language, const QList<GuidePost> &guides) { m_guides.insert(language, guides); }

} // namespace corvella
