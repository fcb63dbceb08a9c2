#pragma once

#include "core/services/app_config.h"
#include "domain/community/community_tab.h"

#include <QList>
#include <QStringList>

namespace corvella {

class AppLocalizations;

// The built-in tabs: News, Guides, Discussions, Questions, Requests, Showcase.
QList<CommunityTab> communityTabs(const AppLocalizations &l10n);
// The built-in label of one of the six built-in keys, else nothing.
std::optional<QString> localizedTabLabel(const AppLocalizations &l10n, const QString &key);
// The tabs from the configured categories (the built-in ones without any); the guides tab only when learning
// is on. May be empty: every category switched off.
QList<CommunityTab> resolveCommunityTabs(const AppLocalizations &l10n, const QList<CommunityCategory> &categories,
                                         bool guidesAllowed);
// The thread types members may post, in the categories' order (a type two categories share comes twice);
// the four member types when no category names one. News is never among them.
QStringList enabledMemberThreadTypes(const QList<CommunityCategory> &categories);

} // namespace corvella
