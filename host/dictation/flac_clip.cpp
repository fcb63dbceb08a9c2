/*
 * Turns a clip into FLAC by handing libFLAC three callbacks in place of a file. The callbacks
 * share one FlacMemoryFile, which reaches them through the client data pointer, and its position
 * tells where the next write lands. Samples go in chunk by chunk, and the bytes are read only
 * after the encoder has been finished, since finishing still writes. A step that fails gives no
 * clip rather than a partial one.
 */
#include "host/dictation/flac_clip.h"

#include <FLAC/stream_encoder.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace corvella {

namespace {

// The encoder writes into memory: the clip is the user's speech and never touches the disk. Seeking lets it
// write the stream's length and checksum at the start once it is done.
struct FlacMemoryFile
{
    QByteArray bytes;
    qsizetype position = 0;
};

FLAC__StreamEncoderWriteStatus writeToMemory(const FLAC__StreamEncoder *, const FLAC__byte buffer[], size_t count,
                                             uint32_t, uint32_t, void *data)
{
    auto *file = static_cast<FlacMemoryFile *>(data);
    const qsizetype end = file->position + qsizetype(count);
    // The buffer grows only when a write passes its end. After a seek back, the bytes are replaced
    // in place and those behind them stay.
    if (end > file->bytes.size())
        file->bytes.resize(end);
    std::memcpy(file->bytes.data() + file->position, buffer, count);
    file->position = end;
    return FLAC__STREAM_ENCODER_WRITE_STATUS_OK;
}

FLAC__StreamEncoderSeekStatus seekInMemory(const FLAC__StreamEncoder *, FLAC__uint64 offset, void *data)
{
    auto *file = static_cast<FlacMemoryFile *>(data);
    // An offset equal to the size is allowed, as that is where the next append goes; one beyond it
    // would leave a gap.
    if (offset > FLAC__uint64(file->bytes.size()))
        return FLAC__STREAM_ENCODER_SEEK_STATUS_ERROR;
    file->position = qsizetype(offset);
    return FLAC__STREAM_ENCODER_SEEK_STATUS_OK;
}

FLAC__StreamEncoderTellStatus tellInMemory(const FLAC__StreamEncoder *, FLAC__uint64 *offset, void *data)
{
    *offset = FLAC__uint64(static_cast<FlacMemoryFile *>(data)->position);
    return FLAC__STREAM_ENCODER_TELL_STATUS_OK;
}

struct EncoderDeleter
{
    void operator()(FLAC__StreamEncoder *encoder) const { FLAC__stream_encoder_delete(encoder); }
};

bool encodeAll(FLAC__StreamEncoder *encoder, const std::vector<qint16> &samples)
{
    // 10000 samples go in as 4096, 4096 and 1808. libFLAC takes each sample as a 32-bit integer
    // whatever its depth, hence the widened copy.
    constexpr std::size_t chunk = 4096;
    std::vector<FLAC__int32> widened(chunk);
    for (std::size_t start = 0; start < samples.size(); start += chunk) {
        const std::size_t count = std::min(chunk, samples.size() - start);
        std::copy_n(samples.begin() + std::ptrdiff_t(start), count, widened.begin());
        if (!FLAC__stream_encoder_process_interleaved(encoder, widened.data(), uint32_t(count)))
            return false;
    }
    return true;
}

} // namespace

std::optional<QByteArray> flacClip(const std::vector<qint16> &samples)
{
    if (samples.empty())
        return std::nullopt;
    std::unique_ptr<FLAC__StreamEncoder, EncoderDeleter> encoder(FLAC__stream_encoder_new());
    if (!encoder)
        return std::nullopt;
    // The settings have to come before the init call, because the encoder refuses them once it is
    // running.
    FLAC__stream_encoder_set_channels(encoder.get(), 1);
    FLAC__stream_encoder_set_bits_per_sample(encoder.get(), 16);
    FLAC__stream_encoder_set_sample_rate(encoder.get(), kFlacClipRate);
    FLAC__stream_encoder_set_total_samples_estimate(encoder.get(), samples.size());
    FlacMemoryFile file;
    if (FLAC__stream_encoder_init_stream(encoder.get(), writeToMemory, seekInMemory, tellInMemory, nullptr, &file)
        != FLAC__STREAM_ENCODER_INIT_STATUS_OK)
        return std::nullopt;
    const bool encoded = encodeAll(encoder.get(), samples);
    // Finishing flushes the last block through the callbacks, so it must happen while file still
    // exists; file is destroyed before encoder.
    const bool finished = FLAC__stream_encoder_finish(encoder.get());
    if (!encoded || !finished || file.bytes.isEmpty())
        return std::nullopt;
    return file.bytes;
}

} // namespace corvella
