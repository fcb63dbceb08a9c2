/*
 * Counts sound frames and appends blocks to the file; a block that comes before setFile is neither
 * counted nor written.
 */
#include "host/meeting/meeting_audio_blocks.h"

#include "logging/log.h"

#include <cmath>

namespace corvella {


float MeetingAudioBlocks::peak(const float *samples, qsizetype frames)
{
    float loudest = 0;
    for (qsizetype i = 0; i < frames; ++i)
        loudest = std::max(loudest, std::fabs(samples[i]));
    return loudest;
}

void MeetingAudioBlocks::take(const QVector<float> &block)
{
    if (!m_file || block.isEmpty())
        return;
    // A block counts whole or not at all: one sample at -0.01 among 320 adds 320 frames.
    if (peak(block.constData(), block.size()) >= kHeardPeak)
        m_soundFrames += block.size();
    const bool written = m_file->append(block.constData(), block.size());
    // Logged once a run of failures, not once a block.
    if (!written && !m_writeFailed)
        logLine(QStringLiteral("MeetingAudio"), QStringLiteral("a block could not be written"));
    // A good write clears this, so a later run of failures is logged again.
    m_writeFailed = !written;
}

} // namespace corvella
