#include "domain/imports/intake/media_length_reader.h"

#include "audio/media_backend.h"
#include "domain/imports/intake/within_time.h"

#include <memory>

namespace corvella {

QCoro::Task<std::optional<double>> mediaPlayerLength(QString path, std::chrono::milliseconds limit)
{
    const std::unique_ptr<MediaLengthProbe> probe = makeMediaLengthProbe();
    if (!probe)
        co_return std::nullopt;
    auto ended = std::make_unique<WorkEnded>();
    std::optional<double> length;
    bool settled = false;
    QObject::connect(probe.get(), &MediaLengthProbe::lengthRead, ended.get(), [&](std::optional<double> answer) {
        settled = true;
        length = answer;
        emit ended->ended();
    });
    probe->open(path);
    if (!settled) {
        auto waiting = nextEmission(ended.get(), &WorkEnded::ended, limit);
        co_await waiting;
    }
    // The probe lets go of the file as it goes, in every case before the answer leaves.
    co_return settled ? length : std::nullopt;
}

} // namespace corvella
