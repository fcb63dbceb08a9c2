import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.NoteDetail

// The page of a note still waiting for its text from a server job: the banner with its steps, headline, bar,
// time left and Cancel, over the placeholder of a summary to come. Texts follow the app language.
Rectangle {
    id: preview
    color: AppTheme.colors.pageBackground

    readonly property string noteId: "00000000-0000-4000-8000-000000000091"
    property bool listed: false

    Component.onCompleted: {
        const created = new Date(Date.now() - 10000).toISOString()
        NoteDetailSamples.list(preview, {
            id: noteId, user_id: "u1",
            title: L10n.text("Interview recording", "အင်တာဗျူး အသံသွင်းချက်"),
            original_text: "", refined_text: "", transcription_status: "processing", transcription_mode: "summary",
            audio_duration_seconds: 100, created_at: created, updated_at: created
        })
        listed = true
    }

    Loader {
        anchors.fill: parent
        active: preview.listed
        sourceComponent: NoteDetailScreen { noteId: preview.noteId }
    }
}
