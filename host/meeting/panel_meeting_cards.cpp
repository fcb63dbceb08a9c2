/*
 * Makes a new PanelMeetingCard on each call, on the engine of the floating views, and hands its
 * ownership to the caller.
 */
#include "host/meeting/panel_meeting_cards.h"

#include "host/meeting/panel_meeting_card.h"
#include "host/platform/floating_views_engine.h"

namespace corvella {

PanelMeetingCards::PanelMeetingCards(FloatingViewsEngine &views)
    : m_views(views)
{
}

std::unique_ptr<MeetingCard> PanelMeetingCards::make(MeetingCardKind kind)
{
    return std::make_unique<PanelMeetingCard>(m_views.engine(), kind);
}

} // namespace corvella
