/*
 * Wraps one libswresample context that converts mono 16-bit samples to 16 kHz. The context is made
 * once for a fixed input rate and keeps state between calls, so the blocks of one stream must pass
 * through the same object in order.
 */
#include "host/dictation/dictation_resampler.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <stdexcept>

namespace corvella {

DictationResampler::DictationResampler(int inputRate)
    : m_inputRate(inputRate)
{
    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    if (inputRate <= 0
        || swr_alloc_set_opts2(&m_context, &mono, AV_SAMPLE_FMT_S16, kOutputRate, &mono, AV_SAMPLE_FMT_S16,
                               inputRate, 0, nullptr) < 0
        || swr_init(m_context) < 0) {
        // The destructor does not run when a constructor throws, so a context that was allocated
        // but failed to start is released here.
        swr_free(&m_context);
        throw std::runtime_error("the resampler could not be made for this rate");
    }
}

DictationResampler::~DictationResampler()
{
    swr_free(&m_context);
}

void DictationResampler::convert(const qint16 *samples, qsizetype count, std::vector<qint16> &out)
{
    if (count <= 0)
        return;
    // Room for this block's share plus whatever the converter still holds from earlier ones.
    const int room = swr_get_out_samples(m_context, int(count));
    if (room <= 0)
        return;
    const std::size_t before = out.size();
    out.resize(before + std::size_t(room));
    auto *target = reinterpret_cast<uint8_t *>(out.data() + before);
    const auto *source = reinterpret_cast<const uint8_t *>(samples);
    const int made = swr_convert(m_context, &target, room, &source, int(count));
    // room is an upper bound, so the surplus is cut off; after a failed conversion out has its old
    // length again.
    out.resize(before + std::size_t(made > 0 ? made : 0));
}

} // namespace corvella
