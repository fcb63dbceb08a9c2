#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

namespace corvella {

// A clip as the host hands it over with "dictationAudio". The host is another program: a key that is missing
// or of another type reads as empty, 0 or none.
struct DictationClip
{
    QByteArray audio;
    QString mime;
    double seconds = 0;
    // The application that had the focus.
    std::optional<QString> app;
    // The host's own voice-check summary, passed on to reports only.
    QString voice;
    // The host's number of the take, sent back with the answer; only an integer counts.
    std::optional<qint64> take;

    static DictationClip fromHost(const QVariant &argument);
};

// The take number of a host map: an integer "take", else none.
std::optional<qint64> dictationTakeOf(const QVariantMap &map);

} // namespace corvella
