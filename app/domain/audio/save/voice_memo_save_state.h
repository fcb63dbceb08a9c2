#pragma once

#include <QMetaType>
#include <QString>

#include <optional>

namespace corvella {

// Where a voice memo's save stands: its playback copy being made, its upload under way, its audio in the
// cloud, kept only on this device (signed out, offline or the upload failed), or refused (nothing to upload).
enum class VoiceMemoSaveStep { cleaning, uploading, uploaded, notUploaded, failed };

// One note's save, as the notes list, the note screen and the player bar show it. Progress is kept only while
// cleaning, clamped to 0..1; every other step is built without it.
struct VoiceMemoSaveState
{
    VoiceMemoSaveStep step = VoiceMemoSaveStep::cleaning;
    std::optional<double> progress;

    static VoiceMemoSaveState cleaning(double progress);
    static VoiceMemoSaveState at(VoiceMemoSaveStep step);

    // Cleaning or uploading: a new save or retry of the note is ignored meanwhile.
    bool isActive() const;
    // Active, or kept on this device while its upload may still be queued.
    bool isPending() const;
    // The step's text in the app's language.
    QString label() const;

    bool operator==(const VoiceMemoSaveState &) const = default;
};

} // namespace corvella

Q_DECLARE_METATYPE(corvella::VoiceMemoSaveState)
