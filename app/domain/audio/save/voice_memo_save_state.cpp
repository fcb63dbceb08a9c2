/*
 * Builds the save states shown for a voice memo and answers questions about them from the step
 * alone. Both factories meet in cleaning(), so a state built through them has a progress while
 * cleaning and none in any other step.
 */
#include "domain/audio/save/voice_memo_save_state.h"

#include "core/l10n/app_localizations.h"

#include <algorithm>
#include <cmath>

namespace corvella {

VoiceMemoSaveState VoiceMemoSaveState::cleaning(double progress)
{
    // FFmpeg's statistics can overshoot the expected length or come before the first frame; a bar outside
    // its track would be drawn past its ends.
    const double clamped = std::isnan(progress) ? 0.0 : std::clamp(progress, 0.0, 1.0);
    // NaN is tested apart because std::clamp would hand it back unchanged. So 1.2 becomes 1.0,
    // -0.1 becomes 0.0 and NaN becomes 0.0.
    return {VoiceMemoSaveStep::cleaning, clamped};
}

VoiceMemoSaveState VoiceMemoSaveState::at(VoiceMemoSaveStep step)
{
    return step == VoiceMemoSaveStep::cleaning ? cleaning(0.0) : VoiceMemoSaveState{step, std::nullopt};
}

bool VoiceMemoSaveState::isActive() const
{
    return step == VoiceMemoSaveStep::cleaning || step == VoiceMemoSaveStep::uploading;
}

bool VoiceMemoSaveState::isPending() const
{
    return isActive() || step == VoiceMemoSaveStep::notUploaded;
}

QString VoiceMemoSaveState::label() const
{
    const AppLocalizations &l10n = l10nForCurrentLocale();
    switch (step) {
    case VoiceMemoSaveStep::cleaning:
        return l10n.text(QStringLiteral("Cleaning up audio"), QStringLiteral("အသံဖိုင်ကို ရှင်းလင်းနေပါတယ်"));
    case VoiceMemoSaveStep::uploading:
        return l10n.text(QStringLiteral("Saving"), QStringLiteral("သိမ်းနေပါတယ်"));
    case VoiceMemoSaveStep::uploaded:
        return l10n.text(QStringLiteral("Saved"), QStringLiteral("သိမ်းပြီးပါပြီ"));
    // Both steps leave the switch for the text below it, because in either case the recording is
    // still only on this device.
    case VoiceMemoSaveStep::notUploaded:
    case VoiceMemoSaveStep::failed:
        break;
    }
    return l10n.text(QStringLiteral("Saved on this device"), QStringLiteral("ဒီ device ထဲမှာ သိမ်းထားပါတယ်"));
}

} // namespace corvella
