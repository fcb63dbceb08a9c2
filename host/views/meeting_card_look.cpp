/*
 * Gives the meeting card's colours, computed on each read from the one dark flag that setDark()
 * keeps. setDark() emits changed() only when the flag really switches.
 */
#include "meeting_card_look.h"

namespace corvella {

void MeetingCardLook::setDark(bool dark)
{
    if (m_dark == dark)
        return;
    m_dark = dark;
    emit changed();
}

QColor MeetingCardLook::card() const
{
    return m_dark ? QColor(0x24, 0x26, 0x2b) : QColor(0xff, 0xff, 0xff);
}

QColor MeetingCardLook::edge() const
{
    // The fourth value is alpha: about 12 % white on dark, 10 % black on light.
    return m_dark ? QColor(0xff, 0xff, 0xff, 0x1f) : QColor(0x00, 0x00, 0x00, 0x1a);
}

QColor MeetingCardLook::title() const
{
    return m_dark ? QColor(0xf2, 0xf3, 0xf5) : QColor(0x1c, 0x1d, 0x21);
}

QColor MeetingCardLook::secondary() const
{
    return m_dark ? QColor(0xa4, 0xa8, 0xb0) : QColor(0x5f, 0x63, 0x6b);
}

QColor MeetingCardLook::brand() const
{
    // The same in both themes, like onBrand(), so the pair keeps its contrast.
    return QColor(26, 114, 120);
}

QColor MeetingCardLook::onBrand() const
{
    return QColor(0xff, 0xff, 0xff);
}

QColor MeetingCardLook::plainButton() const
{
    return m_dark ? QColor(0xff, 0xff, 0xff, 0x1a) : QColor(0x00, 0x00, 0x00, 0x0f);
}

QColor MeetingCardLook::plainButtonText() const
{
    return title();
}

QColor MeetingCardLook::shadow() const
{
    return m_dark ? QColor(0x00, 0x00, 0x00, 0x80) : QColor(0x00, 0x00, 0x00, 0x33);
}

} // namespace corvella
