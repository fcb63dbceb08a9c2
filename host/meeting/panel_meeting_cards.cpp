#include "host/meeting/panel_meeting_cards.h"

#include "host/meeting/panel_meeting_card.h"

#include <QQmlEngine>

namespace corvella {

PanelMeetingCards::PanelMeetingCards() = default;

PanelMeetingCards::~PanelMeetingCards() = default;

std::unique_ptr<MeetingCard> PanelMeetingCards::make(MeetingCardKind kind)
{
    if (!m_engine)
        m_engine = std::make_unique<QQmlEngine>();
    return std::make_unique<PanelMeetingCard>(*m_engine, kind);
}

} // namespace corvella
