#pragma once

#include <QString>

#include <optional>

namespace corvella {

// What a tap on a push of the notification feed opens.
enum class PushTapAction { none, openLink, openFeed };

struct PushTapPlan
{
    PushTapAction action = PushTapAction::none;
    // The tap counts as reading the notification.
    bool markRead = false;

    friend bool operator==(const PushTapPlan &, const PushTapPlan &) = default;
};

// Decides a push tap from its link and where the user stands. A link that switches tabs (a tab, the to-do
// view, what's new, or the community hub while it is a tab) would throw away the page the user is on when
// they are deeper than a tab's root: the feed opens instead (nothing, when it is already on top) and the
// notification stays unread until it is opened from there.
PushTapPlan planPushTap(bool communityIsTab, bool canPop, const std::optional<QString> &link, bool onFeed);

} // namespace corvella
