/*
 * Decides, from plain values and without keeping any state, what the recording dock shows and what
 * a key does to it. The questions about the whole dock take a DockSituation and build on
 * dockRecordingView(), so the bar, the details and the live edge agree on when a recording is in
 * view. dockRecordingBar() works from the width and the recording state alone and does not check
 * the mode.
 */
#include "features/recording/dock/dock_rules.h"

#include "core/l10n/app_localizations.h"
#include "features/recording/recorder_panel/panel_status_rows.h"
#include "domain/capture/elapsed_clock.h"

namespace corvella {

bool dockRecordingView(const DockSituation &situation)
{
    return situation.mode == PanelMode::recording && !situation.importMode;
}

bool dockDetailsForced(const DockSituation &situation)
{
    return situation.importMode || situation.mode == PanelMode::error;
}

bool dockShown(const DockSituation &situation)
{
    if (situation.importMode)
        return true;
    return situation.mode != PanelMode::idle && situation.mode != PanelMode::completed;
}

DockDetails dockDetails(const DockSituation &situation)
{
    // The user's choice counts only where nothing forces the details open, so a failure gets past
    // this line even when collapsed.
    if (!situation.expanded && !dockDetailsForced(situation))
        return DockDetails::none;
    // Import mode is tested before the panel's mode: an error during import mode gives the import
    // details, not the error ones.
    if (situation.importMode)
        return DockDetails::import;
    // A one-row bar has no toggle, so a recording at that width shows no details even if expanded
    // is still set from a narrower dock.
    if (dockRecordingView(situation))
        return situation.oneRow ? DockDetails::none : DockDetails::recorder;
    if (situation.mode == PanelMode::processing)
        return DockDetails::processing;
    if (situation.mode == PanelMode::error)
        return DockDetails::error;
    return DockDetails::none;
}

DockBarKind dockBarKind(const DockSituation &situation, bool confirmingDiscard)
{
    if (!dockRecordingView(situation))
        return DockBarKind::status;
    return confirmingDiscard ? DockBarKind::discard : DockBarKind::recording;
}

bool dockLiveEdge(const DockSituation &situation)
{
    return dockRecordingView(situation) && situation.status != RecordingStatus::paused && !situation.captureStalled;
}

DockRecordingBar dockRecordingBar(double width, const RecordingState &state)
{
    DockRecordingBar bar;
    const bool stalled = state.captureStalled;
    bar.paused = state.status == RecordingStatus::paused;
    bar.oneRow = width >= kDockOneRowWidth;

    // The card's header says the same of a take; the dock only marks and colours it its own way.
    const PanelStatusRow header = headerRow(PanelMode::recording, false, state);
    bar.statusWord = header.text;
    bar.statusTone = stalled || bar.paused ? PanelTone::warning : PanelTone::live;
    // A stall outranks a pause, so a take that is both gets the warning mark. A take with neither
    // keeps the default live dot.
    if (stalled)
        bar.mark = DockMark::warning;
    else if (bar.paused)
        bar.mark = header.icon == QLatin1String("phone") ? DockMark::phone : DockMark::pause;

    bar.clock = formatElapsedClock(state.elapsed);
    bar.clockLabel = bar.statusWord + QStringLiteral(", ") + bar.clock;
    bar.clockNeutral = bar.paused;

    const RecorderWave wave = recorderWave(state);
    bar.waveLevel = bar.paused ? 0.0 : wave.level;
    bar.waveDimmed = bar.paused;
    bar.labelledButtons = width >= kDockLabelledWidth;
    bar.pauseEnabled = bar.paused || state.status == RecordingStatus::recording;

    // At 900 the bar is one row with a wave but no labels or message; from 980 it gains both, and
    // from 1180 the chip as well.
    if (bar.oneRow) {
        bar.statusWordMaxWidth = 180;
        bar.waveShown = !stalled;
        bar.waveWidth = 200;
        bar.chipShown = width >= kDockChipWidth;
        if (width >= kDockLabelledWidth) {
            bar.messageSlot = DockMessageSlot::full;
            bar.message = recorderMessage(state);
        }
        return bar;
    }
    // A stalled take keeps its status word at any width, and its wave is hidden. Otherwise a width
    // of 600 shows the word without the wave, and 780 shows both.
    bar.statusWordShown = width >= kDockStatusWordWidth || stalled;
    bar.waveShown = width >= kDockNarrowWaveWidth && !stalled;
    bar.waveWidth = 160;
    // Whole-number division drops the rest: 4999 ms counts as 4 and is still quiet, 5000 ms is
    // not.
    bar.waveQuiet = state.lowVolumeDetected && state.silenceDuration.count() / 1000 <= 4;
    bar.messageSlot = DockMessageSlot::narrow;
    bar.message = recorderMessage(state, false);
    bar.toggleShown = true;
    return bar;
}

QString dockToggleText(bool expanded)
{
    return expanded ? l10nText(QStringLiteral("Hide"), QStringLiteral("ဖျောက်ရန်"))
                    : l10nText(QStringLiteral("Open the recorder"), QStringLiteral("အသံဖမ်းကိရိယာကို ဖွင့်ရန်"));
}

QString dockChipText()
{
    return l10nText(QStringLiteral("You + meeting"), QStringLiteral("သင် + အစည်းအဝေး"));
}

DockKeyAction dockKeyAction(int qtKey, bool keyDown, bool autoRepeat, RecordingStatus status)
{
    if (qtKey != Qt::Key_Space || !keyDown)
        return DockKeyAction::passOn;
    // Comes before the status checks, or holding Space down would switch between pause and resume
    // with each repeat.
    if (autoRepeat)
        return DockKeyAction::consume;
    if (status == RecordingStatus::paused)
        return DockKeyAction::resume;
    if (status == RecordingStatus::recording)
        return DockKeyAction::pause;
    return DockKeyAction::consume;
}

} // namespace corvella
