#include "features/recording/dock/dock_status_bar.h"

#include "core/l10n/app_localizations.h"
#include "features/recording/recorder_panel/panel_status_rows.h"

#include <algorithm>
#include <cmath>

namespace corvella {

namespace {

// The progress of an import comes from its estimate while no transcription runs, else from the run's chunks;
// nothing done yet counts as no value, so the bar moves instead of standing empty.
std::optional<double> progressValue(const TranscriptionState &transcription, const PanelImport &import)
{
    std::optional<double> value = transcription.step == TranscriptionStep::idle
        ? (import.etaFraction ? std::optional<double>(std::clamp(*import.etaFraction, 0.0, 1.0)) : std::nullopt)
        : transcription.chunkProgress();
    if (value && *value <= 0)
        return std::nullopt;
    return value;
}

} // namespace

DockStatusBar dockStatusBar(PanelMode mode, bool importMode, const TranscriptionState &transcription,
                            const PanelImport &import, const std::optional<QString> &openNoteId,
                            int summaryMinSeconds)
{
    DockStatusBar bar;
    if (mode == PanelMode::error) {
        bar.kind = DockStatusKind::attention;
        bar.text = miniBarRow(PanelMode::error, {}, transcription, import).text;
        return bar;
    }
    if (mode == PanelMode::processing) {
        bar.kind = DockStatusKind::processing;
        bar.value = progressValue(transcription, import);
        bar.toggleShown = true;
        if (import.active(transcription.step)) {
            bar.text = importDetailLine(import, import.refining(), summaryMinSeconds);
            if (!import.etaLabel.isEmpty())
                bar.text += QStringLiteral(" · ") + import.etaLabel;
            if (import.noteId && !import.noteId->isEmpty() && import.noteId != openNoteId) {
                bar.viewShown = true;
                bar.viewRoute = QStringLiteral("/note/") + *import.noteId;
            }
            return bar;
        }
        // The mini bar's word for a run that names no step of its own.
        bar.text = miniBarRow(PanelMode::processing, {}, TranscriptionState{}).text;
        if (bar.value)
            bar.text += QStringLiteral(" %1%").arg(std::lround(*bar.value * 100));
        return bar;
    }
    bar.kind = DockStatusKind::importFile;
    bar.text = l10nText(QStringLiteral("Import an audio file"), QStringLiteral("အသံဖိုင် တင်သွင်းရန်"), "recording dock");
    bar.closeShown = importMode;
    return bar;
}

} // namespace corvella
