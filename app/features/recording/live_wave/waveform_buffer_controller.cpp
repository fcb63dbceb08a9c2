/*
 * Keeps a bounded queue of levels whose capacity follows from a pixel width. Dropping old samples
 * leaves the push count alone, so a reader can tell from it how many have gone.
 */
#include "waveform_buffer_controller.h"

#include <algorithm>
#include <cmath>

namespace corvella {

WaveformBufferController::WaveformBufferController(QObject *parent)
    : QObject(parent)
{
}

void WaveformBufferController::setPixelsPerSample(double pixels)
{
    // Zero or less is ignored, which keeps the divisor in resizeForPixelWidth positive; a new
    // value affects capacity only at the next resize.
    if (pixels > 0)
        m_pixelsPerSample = pixels;
}

void WaveformBufferController::push(double level)
{
    if (m_capacity <= 0)
        return;
    while (int(m_samples.size()) >= m_capacity)
        m_samples.pop_front();
    // Not-a-number counts as silence rather than poisoning every bar drawn from it.
    m_samples.push_back(std::isnan(level) ? 0.0 : std::clamp(level, 0.0, 1.0));
    ++m_pushCount;
    emit changed();
}

void WaveformBufferController::clear()
{
    m_pushCount = 0;
    if (m_samples.empty())
        return;
    m_samples.clear();
    emit changed();
}

bool WaveformBufferController::resizeForPixelWidth(double width)
{
    const int capacity = width > 0 ? int(std::floor(width / m_pixelsPerSample)) : 0;
    if (capacity == m_capacity)
        return false;
    m_capacity = capacity;
    while (int(m_samples.size()) > m_capacity)
        m_samples.pop_front();
    return true;
}

} // namespace corvella
