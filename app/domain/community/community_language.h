#pragma once

#include "domain/community/guide_post.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

#include <optional>

namespace corvella {

// Of the rows of posts in several languages, the ones in the reader's language where there are such.

// One post per slug, in the order the slugs first appear: the row in the language when one exists, else
// the first (newest) row of that slug. Posts without a slug are left out.
QList<GuidePost> pickGuidesForLanguage(const QList<GuidePost> &posts, const QString &language);
// The row of that language, else the first row, else nothing; values that are not objects are skipped.
std::optional<QJsonObject> pickPostRowForLanguage(const QJsonArray &rows, const QString &language);

} // namespace corvella
