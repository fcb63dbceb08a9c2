#pragma once

#include <QRect>

#include <optional>

namespace corvella {

// Where dictation shows its overlay. Until the overlay exists nothing is shown.
class DictationOverlaySink
{
public:
    virtual ~DictationOverlaySink() = default;
    // The pill at the anchor (the pointer's screen without one), or the card centred low on the screen.
    virtual void show(const std::optional<QRect> &anchor, bool card) { Q_UNUSED(anchor); Q_UNUSED(card); }
    virtual void hide() { }
};

} // namespace corvella
