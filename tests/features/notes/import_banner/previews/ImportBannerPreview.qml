import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Notes
import Corvella.NoteImportBanner

// The banner of a note still waiting for its text from a server job: a 100-second recording made ten seconds
// ago (the bar and "~40s remaining"), one to be summarised (with the placeholder of its summary), and a failed
// job with Dismiss. Texts follow the app language.
Rectangle {
    id: preview
    color: AppTheme.colors.pageBackground

    function row(extra) {
        const created = new Date(Date.now() - 10000).toISOString()
        return Object.assign({ id: "00000000-0000-4000-8000-000000000091", user_id: "u1", title: "Interview",
                               original_text: "", refined_text: "", transcription_status: "processing",
                               audio_duration_seconds: 100, created_at: created, updated_at: created }, extra)
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.height + 32
        Column {
            id: column
            x: 16
            y: 16
            width: Math.min(preview.width - 32, 760)
            spacing: 8
            ImportStatusBanner { width: parent.width; note: NoteCardSamples.note(preview.row({ transcription_mode: "simple" })) }
            ImportStatusBanner { width: parent.width; note: NoteCardSamples.note(preview.row({ transcription_mode: "summary" })) }
            ImportStatusBanner { width: parent.width; note: NoteCardSamples.note(preview.row({ transcription_status: "failed" })) }
        }
    }
}
