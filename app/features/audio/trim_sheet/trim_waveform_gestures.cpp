/*
 * Translates pointer events on the waveform into calls on the sheet's state. A drag is decided
 * once, at its start, as either moving a handle or scrubbing; updates follow that choice until the
 * end clears it. Positions are converted with the stored width, so it must be set before the first
 * event.
 */
#include "features/audio/trim_sheet/trim_waveform_gestures.h"

#include "features/audio/trim_sheet/audio_trim_sheet_state.h"

namespace corvella {

using trim_rules::HandleSide;

TrimWaveformGestures::TrimWaveformGestures(AudioTrimSheetState *sheet, QObject *parent)
    : QObject(parent)
    , m_sheet(sheet)
{
}

void TrimWaveformGestures::setWidth(double width)
{
    // qFuzzyCompare is unreliable near 0, the initial width, so both sides are shifted by 1.
    if (qFuzzyCompare(m_width + 1, width + 1))
        return;
    m_width = width;
    emit widthChanged();
}

int TrimWaveformGestures::grabbedHandle() const
{
    if (!m_grabbed)
        return 0;
    return *m_grabbed == HandleSide::start ? 1 : 2;
}

qint64 TrimWaveformGestures::msAt(double x) const
{
    return m_sheet ? trim_rules::msAtX(x, m_width, m_sheet->totalMs()) : 0;
}

double TrimWaveformGestures::xOf(qint64 milliseconds) const
{
    return m_sheet ? trim_rules::xOfMs(milliseconds, m_sheet->totalMs(), m_width) : 0;
}

void TrimWaveformGestures::press(double x)
{
    if (!m_sheet || trim_rules::pressIsOnHandle(x, xOf(m_sheet->startMs()), xOf(m_sheet->endMs())))
        return;
    m_sheet->seek(msAt(x));
}

void TrimWaveformGestures::dragStart(double x, double y)
{
    if (!m_sheet)
        return;
    // While the sheet is saving or the recording is too short to trim, a drag beside a handle
    // scrubs instead.
    const bool handlesMove = m_sheet->trimmable() && !m_sheet->saving();
    m_grabbed = handlesMove ? trim_rules::handleToGrab(x, y, xOf(m_sheet->startMs()), xOf(m_sheet->endMs()))
                            : std::nullopt;
    m_scrubbing = !m_grabbed;
    if (m_scrubbing)
        m_sheet->seek(msAt(x));
    emit gestureChanged();
}

void TrimWaveformGestures::dragUpdate(double x)
{
    if (!m_sheet)
        return;
    if (m_scrubbing)
        m_sheet->seek(msAt(x));
    else if (m_grabbed)
        m_sheet->dragHandle(*m_grabbed == HandleSide::start, msAt(x));
}

void TrimWaveformGestures::dragEnd()
{
    // The sheet is not consulted here, so a drag is cleared even when the sheet was destroyed
    // during it. An end without a drag emits nothing.
    if (!m_grabbed && !m_scrubbing)
        return;
    m_grabbed.reset();
    m_scrubbing = false;
    emit gestureChanged();
}

} // namespace corvella
