#pragma once

#include "host/meeting/meeting_card.h"

#include <memory>

class QQmlEngine;

namespace corvella {

// The call cards as floating windows. Their views have an engine of the host's own, apart from the app's,
// made when the first card shows: most runs never show one, and an engine made at start would delay the
// app's first frame.
class PanelMeetingCards final : public MeetingCards
{
public:
    PanelMeetingCards();
    ~PanelMeetingCards() override;

    std::unique_ptr<MeetingCard> make(MeetingCardKind kind) override;

private:
    std::unique_ptr<QQmlEngine> m_engine;
};

} // namespace corvella
