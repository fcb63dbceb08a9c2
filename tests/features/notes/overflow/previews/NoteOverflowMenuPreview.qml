import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.NoteDetail
import Corvella.NoteOverflow
import Corvella.Widgets

// A simple note's page with its overflow menu open in the trailing corner, and the Rewrite button at rest
// and while a rewrite runs. Texts follow the app language.
Rectangle {
    id: preview
    color: AppTheme.colors.pageBackground

    readonly property bool burmese: L10n.isMyanmar
    readonly property string noteId: "00000000-0000-4000-8000-000000000082"
    property bool listed: false

    Component.onCompleted: {
        let words = []
        for (let i = 0; i < 12; ++i)
            words.push(burmese ? "ဒီနေ့ ဥယျာဉ်မှာ ပဲပင်တွေ စိုက်ခဲ့တယ်။" : "Today we planted beans in the garden.")
        NoteDetailSamples.list(preview, {
            id: noteId, user_id: "u1",
            title: burmese ? "ဥယျာဉ် မှတ်စု" : "Garden notes",
            original_text: words.join(" "), refined_text: "", language: burmese ? "my" : "en",
            transcription_mode: "simple", audio_storage_path: "u1/" + noteId + ".m4a", audio_duration_seconds: 42,
            created_at: "2024-06-03T09:05:00Z", updated_at: "2024-06-03T09:05:00Z"
        })
        listed = true
    }

    Loader {
        id: screen
        anchors.fill: parent
        active: preview.listed
        sourceComponent: NoteDetailScreen { noteId: preview.noteId }
    }
    Column {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        width: parent.width
        spacing: 8
        RewriteButton { width: parent.width }
        RewriteButton { width: parent.width; busy: true }
    }
    Loader {
        anchors.right: parent.right
        anchors.rightMargin: 8
        y: 7
        active: screen.item !== null && screen.item.pageState.view === NoteDetailScreenState.Page
        sourceComponent: NoteOverflowButton {
            page: screen.item.pageState
            note: screen.item.pageState.note
            Component.onCompleted: Qt.callLater(() => menu.open())
        }
    }
}
