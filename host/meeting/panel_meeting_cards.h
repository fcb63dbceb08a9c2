#pragma once

#include "host/meeting/meeting_card.h"

class QQmlEngine;

namespace corvella {

// The call cards as floating windows whose views the host's engine makes.
class PanelMeetingCards final : public MeetingCards
{
public:
    // Not owned.
    explicit PanelMeetingCards(QQmlEngine &engine);

    std::unique_ptr<MeetingCard> make(MeetingCardKind kind) override;

private:
    QQmlEngine &m_engine;
};

} // namespace corvella
