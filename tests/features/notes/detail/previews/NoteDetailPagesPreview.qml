import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.NoteDetail

// The note page for every kind of note, one below the other at the window's width: a simple note with its
// chips, a summarized note with the Summary/Transcript switch, a summary on its way, a voice memo waiting to
// be transcribed, a failed transcription, a note whose audio was removed, and a note shown in the notes
// list's pane. Texts follow the app language.
Rectangle {
    id: gallery
    width: 390
    height: 3600
    color: AppTheme.colors.pageBackground

    readonly property bool burmese: L10n.isMyanmar
    function id(n) { return "00000000-0000-4000-8000-00000000000" + n }
    function row(n, fields) {
        const base = {
            id: id(n), user_id: "u1",
            title: burmese ? "အပတ်စဉ် အစည်းအဝေး" : "Weekly product sync",
            original_text: burmese ? "နောက်လအတွက် အစီအစဉ်ကို ဆွေးနွေးခဲ့ပါတယ်။ တာဝန်တွေကို ခွဲဝေခဲ့ပါတယ်။"
                                   : "We went through the launch checklist and agreed on owners. Ann takes the release notes; Ben checks the store listing.",
            refined_text: "", language: "en", created_at: "2024-06-03T09:05:00Z", updated_at: "2024-06-03T09:05:00Z"
        }
        for (const key in fields)
            base[key] = fields[key]
        return base
    }
    readonly property var pages: [
        { n: 1, fields: { transcription_mode: "simple", style_name: "Bullet points", style_id: "s1", language: "ja", share_token: "t" } },
        { n: 2, fields: { transcription_mode: "summary", summary: "Launch moves to Friday.", category: "meeting" } },
        { n: 3, fields: { transcription_mode: "summary" } },
        { n: 4, fields: { original_text: "", transcription_status: "awaiting", audio_storage_path: "u1/a.m4a" } },
        { n: 5, fields: { original_text: "", transcription_status: "failed", audio_storage_path: "u1/b.m4a" } },
        { n: 6, fields: { transcription_mode: "simple", audio_purged_at: "2024-06-10T09:05:00Z", language: "my" } },
        { n: 7, fields: { transcription_mode: "simple", source_type: "youtube", source_url: "https://www.youtube.com/watch?v=abc" }, pane: true }
    ]
    property bool listed: false
    Component.onCompleted: {
        for (const page of pages)
            NoteDetailSamples.list(gallery, row(page.n, page.fields))
        listed = true
    }

    Column {
        width: parent.width
        spacing: 8

        Repeater {
            model: gallery.listed ? gallery.pages : []

            Item {
                width: gallery.width
                height: 480
                clip: true

                NoteDetailScreen {
                    anchors.fill: parent
                    noteId: gallery.id(modelData.n)
                    closeAction: modelData.pane ? () => {} : null
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 2
                    color: AppTheme.colors.outline
                }
            }
        }
    }
}
