#pragma once

#include "core/recording_strip/recording_state.h"
#include "features/recording/panel/panel_mode.h"
#include "features/recording/recorder_panel/panel_look.h"
#include "features/recording/recorder_panel/recorder_message.h"

#include <QString>

#include <optional>

namespace corvella {

// Widths in logical pixels at which the dock's recording bar changes its form.
inline constexpr double kDockStatusWordWidth = 560;
inline constexpr double kDockNarrowWaveWidth = 760;
inline constexpr double kDockOneRowWidth = 820;
inline constexpr double kDockLabelledWidth = 980;
inline constexpr double kDockChipWidth = 1180;

// What the dock shows in the bar's place.
enum class DockBarKind { status, discard, recording };
// What the details area above the bar holds.
enum class DockDetails { none, import, recorder, processing, error };
// The mark at the start of the recording bar.
enum class DockMark { liveDot, pause, phone, warning };
// The message slot of the recording bar: none, the short form (no saved message) or the full one.
enum class DockMessageSlot { none, narrow, full };

// Where the panel is, as the dock reads it.
struct DockSituation
{
    PanelMode mode = PanelMode::idle;
    bool importMode = false;
    bool expanded = false;
    // The dock's width is at least kDockOneRowWidth.
    bool oneRow = false;
    RecordingStatus status = RecordingStatus::idle;
    bool captureStalled = false;
};

// A recording shows its bar outside import mode; everything else shows the status bar.
bool dockRecordingView(const DockSituation &situation);
// Import mode and failures keep the details open whatever the user chose.
bool dockDetailsForced(const DockSituation &situation);
// A made note leaves nothing to show outside import mode.
bool dockShown(const DockSituation &situation);
DockDetails dockDetails(const DockSituation &situation);
DockBarKind dockBarKind(const DockSituation &situation, bool confirmingDiscard);
// The top edge is live while a take actually runs: recording, not paused, the microphone delivering.
bool dockLiveEdge(const DockSituation &situation);

// The recording bar at a width.
struct DockRecordingBar
{
    bool oneRow = false;
    QString statusWord;
    bool statusWordShown = true;
    double statusWordMaxWidth = 220;
    PanelTone statusTone = PanelTone::live;
    DockMark mark = DockMark::liveDot;
    QString clock;
    // The status word, a comma, a space and the clock.
    QString clockLabel;
    bool clockNeutral = false;
    bool waveShown = false;
    double waveWidth = 0;
    double waveLevel = 0;
    bool waveDimmed = false;
    bool waveQuiet = false;
    bool chipShown = false;
    DockMessageSlot messageSlot = DockMessageSlot::none;
    std::optional<RecorderMessage> message;
    bool labelledButtons = false;
    bool paused = false;
    // Pause works whenever the take records, even with a stalled microphone; Resume whenever it is paused.
    bool pauseEnabled = false;
    bool toggleShown = false;
};

DockRecordingBar dockRecordingBar(double width, const RecordingState &state);

// The details toggle's tooltip: "Hide" while open, else "Open the recorder".
QString dockToggleText(bool expanded);
QString dockChipText();

// What a key does to the recording bar that has the focus.
enum class DockKeyAction { passOn, consume, pause, resume };

// A key-down of Space resumes a paused take, pauses a recording one, and is consumed in every case (held down,
// its repeats are consumed without toggling again); every other key and every key-up passes on.
DockKeyAction dockKeyAction(int qtKey, bool keyDown, bool autoRepeat, RecordingStatus status);

} // namespace corvella
