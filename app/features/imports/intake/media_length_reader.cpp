#include "features/imports/intake/media_length_reader.h"

#include "audio/media_backend_check.h"
#include "features/imports/intake/within_time.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

#include <memory>

namespace corvella {

QCoro::Task<std::optional<double>> mediaPlayerLength(QString path, std::chrono::milliseconds limit)
{
    // Qt's player crashes while it is made when the media framework lacks its base elements: FFprobe reads the
    // length instead.
    if (!missingMediaElements().isEmpty())
        co_return std::nullopt;
    // The framework builds no pipeline without an output; a muted one that never plays is enough to read the
    // length.
    auto output = std::make_unique<QAudioOutput>();
    output->setMuted(true);
    auto player = std::make_unique<QMediaPlayer>();
    player->setAudioOutput(output.get());
    auto ended = std::make_unique<WorkEnded>();
    std::optional<double> length;
    bool settled = false;
    const auto settle = [&](std::optional<double> answer) {
        if (settled)
            return;
        settled = true;
        length = answer;
        emit ended->ended();
    };
    QObject::connect(player.get(), &QMediaPlayer::durationChanged, ended.get(), [&](qint64 ms) {
        if (ms > 0)
            settle(double(ms) / 1000);
    });
    QObject::connect(player.get(), &QMediaPlayer::errorOccurred, ended.get(), [&] { settle(std::nullopt); });
    QObject::connect(player.get(), &QMediaPlayer::mediaStatusChanged, ended.get(), [&](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia)
            settle(std::nullopt);
        else if (status == QMediaPlayer::LoadedMedia && player->duration() > 0)
            settle(double(player->duration()) / 1000);
    });
    player->setSource(QUrl::fromLocalFile(path));
    if (!settled) {
        auto waiting = nextEmission(ended.get(), &WorkEnded::ended, limit);
        co_await waiting;
    }
    // Released in every case, before the answer leaves.
    QObject::disconnect(player.get(), nullptr, ended.get(), nullptr);
    player->setSource(QUrl());
    co_return settled ? length : std::nullopt;
}

} // namespace corvella
