/*
 * Maps a tapped link to an action and a read flag by the kind of link alone, without navigating
 * itself.
 */
#include "domain/notifications/push_tap_plan.h"

#include "core/router/content_link.h"

namespace corvella {

PushTapPlan planPushTap(bool communityIsTab, bool canPop, const std::optional<QString> &link, bool onFeed)
{
    const ContentLinkKind kind = resolveContentLink(link.value_or(QString())).kind;
    if (kind == ContentLinkKind::none)
        return PushTapPlan{onFeed ? PushTapAction::none : PushTapAction::openFeed, true};
    const bool tabLike = kind == ContentLinkKind::tab || kind == ContentLinkKind::todo || kind == ContentLinkKind::whatsNew
                         || (kind == ContentLinkKind::communityHub && communityIsTab);
    // With nothing to pop, the user is at a root and a tab switch loses no page, so even tab-like
    // links open directly.
    if (!tabLike || !canPop)
        return PushTapPlan{PushTapAction::openLink, true};
    return PushTapPlan{onFeed ? PushTapAction::none : PushTapAction::openFeed, false};
}

} // namespace corvella
