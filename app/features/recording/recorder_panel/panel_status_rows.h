#pragma once

#include "core/recording_strip/recording_state.h"
#include "features/recording/panel/panel_mode.h"
#include "features/recording/recorder_panel/panel_contents.h"
#include "features/recording/recorder_panel/panel_look.h"
#include "domain/transcription/recording/transcription_state.h"

#include <QString>

namespace corvella {

// One status row of the panel: the collapsed mini bar or the expanded card's header.
struct PanelStatusRow
{
    // An icon name, or empty with pulsingDot for the live dot; both empty for no mark.
    QString icon;
    bool pulsingDot = false;
    QString text;
    // The mini bar's trailing text (an elapsed clock or "Tap to see"); empty for none.
    QString trailing;
    PanelTone tone = PanelTone::neutral;
    // Mini bar: the five-bar waveform stands in for the trailing text.
    bool miniWave = false;
    // Mini bar: a close button instead of the upward arrow. Header: the Discard button shows.
    bool closeOrDiscard = false;

    bool operator==(const PanelStatusRow &) const = default;
};

// The mini bar of narrow windows, by mode; nothing to show while idle (an empty text).
PanelStatusRow miniBarRow(PanelMode mode, const RecordingState &recording, const TranscriptionState &transcription,
                          const PanelImport &import = {});
// The whole bar's label for screen readers: the status text, and ", " and the trailing text when there is one.
QString miniBarAccessibleLabel(const PanelStatusRow &row);

// The expanded card's header; an empty text for none. recorderView: recording outside import mode.
PanelStatusRow headerRow(PanelMode mode, bool importMode, const RecordingState &recording);

} // namespace corvella
