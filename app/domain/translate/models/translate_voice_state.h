#pragma once

#include <QMetaType>
#include <QSet>
#include <QString>

#include <optional>

namespace corvella {

// What voice playback is doing, as the translate screen shares it with the full-screen translation: the turn
// whose spoken clip is being prepared, the one playing, and the turns that have a spoken form.
struct TranslateVoiceState
{
    std::optional<QString> loadingId;
    std::optional<QString> playingId;
    QSet<QString> voiced;

    bool operator==(const TranslateVoiceState &) const = default;
};

} // namespace corvella

Q_DECLARE_METATYPE(corvella::TranslateVoiceState)
