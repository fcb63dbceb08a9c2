import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Notes

// Every pill state of the note card, the placeholder, the transcription steps and the source marks, for the
// screen renderer. One column on narrow windows, two side by side from 800 wide.
Rectangle {
    id: gallery
    width: 390
    height: 2400
    color: AppTheme.colors.pageBackground

    readonly property bool wide: width >= 800
    readonly property real columnWidth: wide ? (width - 48) / 2 : width - 32

    function row(id, fields) {
        const base = {
            id: id, user_id: "u1", title: "Weekly product sync", original_text: "We went through the **launch** checklist and agreed on owners.",
            refined_text: "", language: "en", created_at: "2024-06-03T09:05:00", updated_at: "2024-06-03T09:05:00"
        }
        for (const key in fields)
            base[key] = fields[key]
        return base
    }
    readonly property var memo: ({ transcription_status: "awaiting", audio_duration_seconds: 3725 })
    function merged(a, b) {
        const out = {}
        for (const k in a) out[k] = a[k]
        for (const k in b) out[k] = b[k]
        return out
    }

    readonly property var cards: [
        { fields: memo, live: { saveStep: "uploading", saveProgress: 0.425 } },
        { fields: memo, live: { saveStep: "cleaning" } },
        { fields: memo, live: { transcribeStep: "preparing", prepareProgress: 0.3, localStatus: "none", localDuration: 59.5 } },
        { fields: memo, live: { transcribeStep: "transcribing", localStatus: "processing", localDuration: 59.5 } },
        { fields: memo, live: { localStatus: "failed", localDuration: 59.5, todoDone: 1, todoTotal: 3 } },
        { fields: merged(memo, { title: "" }), live: { localStatus: "none", localDuration: 12, unsynced: true } },
        { fields: { source_type: "welcome", title: "Welcome to your notes", transcription_mode: "simple" }, live: {} },
        { fields: { transcription_mode: "summary", category: "meeting", summary: "Launch moves to **Friday**; Ann owns the checklist.",
                    audio_storage_path: "u1/n.m4a", audio_duration_seconds: 1830 },
          live: { folderName: "Work", folderIcon: "briefcase", folderColor: "blue", todoDone: 4, todoTotal: 4 } },
        { fields: { transcription_mode: "summary", category: "lecture", title: "အစည်းအဝေး မှတ်တမ်း",
                    summary: "နောက်လအတွက် အစီအစဉ်ကို ဆွေးနွေးခဲ့ပါတယ်။" },
          live: { folderName: "ကျောင်း", folderIcon: "book", folderColor: "emerald" } },
        { fields: { source_type: "youtube", source_url: "https://www.youtube.com/watch?v=abc", transcription_mode: "summary",
                    category: "podcast", summary: "Three ideas about habits." }, live: { todoDone: 2, todoTotal: 5 } },
        { fields: { source_type: "document", source_url: "Q3 report.pdf", style_name: "Bullet points",
                    extractions: { actionItems: [{ id: "a", text: "Send deck" }, { id: "b", text: "Book room" }] } }, live: {} },
        { fields: { source_type: "image", style_name: "Email", transcription_mode: "simple" }, live: {} },
        { fields: { transcription_status: "processing", source_type: "document", source_url: "Contract.docx" }, live: {} },
        { fields: { transcription_status: "failed", title: "Board call" }, live: { unsynced: true } },
        { fields: { style_name: " Keep Original ", transcription_mode: "simple" }, live: {}, selecting: true, selected: true },
        { fields: { transcription_mode: "summary", category: "interview", summary: "Hiring plan." }, live: {}, selecting: true }
    ]

    Flow {
        x: 16
        y: 16
        width: gallery.width - 32
        spacing: 16

        Column {
            width: gallery.columnWidth
            spacing: 0
            Repeater {
                model: gallery.cards.length
                delegate: NoteCardView {
                    required property int index
                    readonly property var sample: gallery.cards[index]
                    width: gallery.columnWidth
                    face: NoteCardSamples.face(gallery.row("n" + index, sample.fields), sample.live, L10n.languageCode)
                    selecting: sample.selecting === true
                    selected: sample.selected === true
                }
            }
        }

        Column {
            width: gallery.columnWidth
            spacing: 16

            NoteCardSkeleton {
                width: gallery.columnWidth
                cardCount: 3
                showHeader: true
            }
            TranscribeStepsColumn {
                width: gallery.columnWidth
                steps: [
                    { label: L10n.text("Uploading audio", "အသံဖိုင် တင်နေပါတယ်"), state: TranscribeStep.Done },
                    { label: L10n.text("Transcribing", "စာသားပြောင်းနေပါတယ်"), state: TranscribeStep.Active },
                    { label: L10n.text("Writing the summary", "အနှစ်ချုပ် ရေးနေပါတယ်"), state: TranscribeStep.Pending },
                    { label: L10n.text("Could not reach the server", "ဆာဗာကို ဆက်သွယ်လို့ မရပါ"), state: TranscribeStep.Error }
                ]
            }
            Flow {
                width: gallery.columnWidth
                spacing: 8
                CategoryPill { category: "meeting" }
                CategoryPill { category: "lecture" }
                CategoryPill { category: "interview" }
                CategoryPill { category: "podcast" }
                CategoryPill { category: "other" }
                CategoryPill { category: "Meeting" }
            }
            Flow {
                width: gallery.columnWidth
                spacing: 8
                NoteSourceChip { note: NoteCardSamples.note(gallery.row("y", { source_type: "youtube", source_url: "https://youtu.be/abc" })) }
                NoteSourceChip { note: NoteCardSamples.note(gallery.row("d", { source_type: "document", source_url: "Quarterly planning notes with a very long file name.pdf" })) }
            }
            Row {
                spacing: 14
                NoteSourceLabel { note: NoteCardSamples.note(gallery.row("y", { source_type: "youtube" })); iconColor: NoteCardLook.muted(AppTheme.dark) }
                NoteSourceLabel { note: NoteCardSamples.note(gallery.row("d", { source_type: "document" })); iconColor: NoteCardLook.muted(AppTheme.dark) }
                NoteSourceLabel { note: NoteCardSamples.note(gallery.row("i", { source_type: "image" })); iconColor: NoteCardLook.muted(AppTheme.dark) }
            }
        }
    }
}
