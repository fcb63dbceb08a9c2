import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.NoteDetail
import Corvella.NoteAiActivity

// A note's page with its AI parts at the window's size: from 1100 wide the Ask AI column docks beside the note,
// from 905 the wide toolbar crowns it, and on narrower windows the ask bar waits at its foot. With openColumn the
// column is opened as Ctrl+J would, floating where it cannot dock.
Rectangle {
    id: preview
    color: AppTheme.colors.pageBackground

    property bool openColumn: false
    readonly property bool burmese: L10n.isMyanmar
    readonly property string noteId: "00000000-0000-4000-8000-000000000167"
    property bool listed: false

    Component.onCompleted: {
        NoteAiSamples.install(preview)
        NoteDetailSamples.list(preview, {
            id: noteId, user_id: "u1",
            title: burmese ? "အပတ်စဉ် အစီအစဉ်" : "Weekly planning",
            original_text: burmese
                ? "ဒီအပတ် ထုတ်ဝေမယ့် အစီအစဉ်ကို ပြန်ကြည့်ကြတယ်။ စမ်းသပ်မှုကို မနက်ဖြန် စမယ်။ သောကြာနေ့ ထုတ်ဝေမယ်။"
                : "We went over the launch plan for this week. Testing starts tomorrow morning, and we ship on Friday if nothing blocks us.",
            refined_text: "", language: burmese ? "my" : "en", transcription_mode: "simple",
            created_at: "2024-06-03T09:05:00Z", updated_at: "2024-06-03T09:05:00Z"
        })
        listed = true
    }

    Loader {
        id: page
        anchors.fill: parent
        active: preview.listed
        sourceComponent: NoteDetailScreen { noteId: preview.noteId }
    }

    // Ctrl+J once the page has laid the note out.
    Timer {
        interval: 100
        repeat: true
        running: preview.openColumn && page.item !== null
        onTriggered: {
            if (!page.item.pageState.conditions.aiColumnAvailable)
                return
            page.item.pageState.toggleAi()
            stop()
        }
    }
}
