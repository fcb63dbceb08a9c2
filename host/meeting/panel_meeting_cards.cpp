#include "host/meeting/panel_meeting_cards.h"

#include "host/meeting/panel_meeting_card.h"

namespace corvella {

PanelMeetingCards::PanelMeetingCards(QQmlEngine &engine)
    : m_engine(engine)
{
}

std::unique_ptr<MeetingCard> PanelMeetingCards::make(MeetingCardKind kind)
{
    return std::make_unique<PanelMeetingCard>(m_engine, kind);
}

} // namespace corvella
