import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.NoteDetail
import Corvella.NoteEdit

// A note in edit mode at the window's size: the edit app bar, the Markdown text in the editor card and the
// formatting toolbar. With `askDiscard` set, the question Cancel asks over changes stands over it. Texts
// follow the app language.
Rectangle {
    id: preview
    color: AppTheme.colors.pageBackground

    readonly property bool burmese: L10n.isMyanmar
    readonly property string noteId: "00000000-0000-4000-8000-000000000081"
    property bool listed: false
    property bool askDiscard: false

    Component.onCompleted: {
        NoteDetailSamples.list(preview, {
            id: noteId, user_id: "u1",
            title: burmese ? "ဥယျာဉ် အစီအစဉ်" : "Garden plan",
            original_text: "",
            refined_text: burmese
                ? "## နွေဦး\n\n**ပဲပင်** တွေကို မြောက်ဘက် ကန်သင်းမှာ စိုက်မယ်။\n\n- ခရမ်းချဉ်\n- ငရုတ်\n\n> ရေ နေ့တိုင်း လောင်းပါ။"
                : "## Spring\n\nPlant the **beans** along the north bed.\n\n- Tomatoes\n- Peppers\n\n> Water every morning.",
            language: burmese ? "my" : "en", transcription_mode: "simple",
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
    Loader {
        anchors.fill: parent
        active: screen.item !== null && screen.item.pageState.view === NoteDetailScreenState.Page
        sourceComponent: EditView { page: screen.item.pageState }
        onLoaded: if (preview.askDiscard) Qt.callLater(() => item.askDiscard())
    }
}
