#pragma once

#include "audio/media_backend.h"

#include <memory>

class QAudioOutput;
class QMediaPlayer;

namespace corvella {

// Reads the length with QMediaPlayer and a muted output that never plays. Where the media framework lacks
// what Qt's player needs (missingMediaElements), answers none at once: Qt's player crashes while it is made
// there.
class QtMediaLengthProbe : public MediaLengthProbe
{
    Q_OBJECT

public:
    explicit QtMediaLengthProbe(QObject *parent = nullptr);
    ~QtMediaLengthProbe() override;

    void open(const QString &path) override;

private:
    void answer(std::optional<double> seconds);

    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
    bool m_answered = false;
};

// The media classes over Qt Multimedia; the media module hands this out, and tests build it in.
MediaBackend &qtMediaBackend();

} // namespace corvella
