#pragma once

#include "host/meeting/meeting_card.h"

namespace corvella {

class FloatingViewsEngine;

// The call cards as floating windows, made by the engine of the host's floating views.
class PanelMeetingCards final : public MeetingCards
{
public:
    // Not owned.
    explicit PanelMeetingCards(FloatingViewsEngine &views);

    std::unique_ptr<MeetingCard> make(MeetingCardKind kind) override;

private:
    FloatingViewsEngine &m_views;
};

} // namespace corvella
