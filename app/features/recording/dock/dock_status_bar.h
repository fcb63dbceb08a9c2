#pragma once

#include "features/recording/panel/panel_mode.h"
#include "features/recording/recorder_panel/panel_contents.h"
#include "domain/transcription/recording/transcription_state.h"

#include <QString>

#include <optional>

namespace corvella {

// The one-line bar the dock shows outside a recording.
enum class DockStatusKind { attention, processing, importFile };

struct DockStatusBar
{
    DockStatusKind kind = DockStatusKind::importFile;
    QString text;
    // The share done, 0 to 1; none runs the bar without end.
    std::optional<double> value;
    // "View" opens the imported note, which is not the one already open.
    bool viewShown = false;
    QString viewRoute;
    bool toggleShown = false;
    // Import mode's close button.
    bool closeShown = false;

    bool operator==(const DockStatusBar &) const = default;
};

// openNoteId: the note the app shows now, if any.
DockStatusBar dockStatusBar(PanelMode mode, bool importMode, const TranscriptionState &transcription,
                            const PanelImport &import, const std::optional<QString> &openNoteId,
                            int summaryMinSeconds);

} // namespace corvella
