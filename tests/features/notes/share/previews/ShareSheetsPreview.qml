import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.NoteDetail
import Corvella.Notes
import Corvella.NoteShare
import Corvella.NoteMinutes
import Corvella.NoteDownloads

// How a note leaves the app, over a shared meeting note. which: "share" (the share sheet), "minutes" (the
// minutes sheet) or "download" (the download sheet).
Rectangle {
    id: preview
    property string which: "share"
    color: AppTheme.colors.pageBackground

    readonly property var row: ({
        id: "00000000-0000-4000-8000-000000000066",
        user_id: "u1",
        title: L10n.text("Weekly sync", "အပတ်စဉ် အစည်းအဝေး"),
        refined_text: L10n.text("We agreed to ship on Friday.", "သောကြာနေ့ ထုတ်ဖို့ သဘောတူခဲ့ပါတယ်။"),
        transcription_mode: "simple",
        category: "meeting",
        share_token: "0123456789abcdef0123456789abcdef",
        audio_storage_path: "u1/voice_memos/00000000-0000-4000-8000-000000000066.m4a",
        audio_duration_seconds: 754,
        created_at: "2026-05-12T09:00:00Z",
        updated_at: "2026-05-12T09:00:00Z",
        speakers: [{ name: "Aye" }, { name: "Ben" }],
        extractions: {
            decisions: [L10n.text("Ship on Friday", "သောကြာနေ့ ထုတ်မယ်")],
            actionItems: [{ text: L10n.text("Write the release notes", "ထုတ်ဝေမှု မှတ်စု ရေးမယ်"), owner: "Aye" }],
            questions: [L10n.text("Is the budget approved?", "ဘတ်ဂျက် အတည်ပြုပြီးပြီလား?")]
        }
    })

    Timer {
        interval: 10
        running: true
        onTriggered: {
            if (preview.which === "share") {
                NoteDetailSamples.list(preview, preview.row)
                NoteShare.show(preview, preview.row.id, null)
            } else if (preview.which === "minutes") {
                NoteMinutes.show(preview, NoteCardSamples.note(preview.row), "share_sheet")
            } else {
                NoteDownloads.showDownloadSheet(preview, NoteCardSamples.note(preview.row))
            }
        }
    }
}
