#pragma once

#include <QString>

#include <optional>

namespace corvella {

class AppLocalizations;

// The advice line under a running recording, most urgent first; which one applies is the recorder's call.
enum class RecordingHint { micStopped, silence, headsetMic, tooLoud, tooQuiet, none };

// How a hint is shown: an icon name, whether it takes the recorder's alert colour rather than its warning
// colour, and the text.
struct RecordingHintDescription
{
    QString icon;
    bool alert = false;
    QString text;

    bool operator==(const RecordingHintDescription &) const = default;
};

struct RecordingHintSlot
{
    // The hint's description in the catalogue's language, with the word for this computer where a text names
    // it; nothing for none.
    static std::optional<RecordingHintDescription> describe(RecordingHint hint, const AppLocalizations &l10n);
};

} // namespace corvella
