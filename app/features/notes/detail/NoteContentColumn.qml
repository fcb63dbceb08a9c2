import QtQuick
import Corvella.NoteDetail
import Corvella.Notes
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// The note's content, top to bottom: its status, the saved-recording line, the quiet-recording note, the
// chips, the audio-removed line, the summary panels, the Summary section, the body and the room kept free
// for the bottom layer.
Column {
    id: content

    property NoteDetailScreenState page
    readonly property var c: page.conditions
    readonly property var note: page.note
    readonly property bool dark: AppTheme.dark

    topPadding: 8
    bottomPadding: c.contentBottomPadding

    FailedTranscriptionCard {
        objectName: "failedTranscriptionCard"
        visible: content.c.failedWithAudio
        width: parent.width
        note: content.note
        retryAction: () => content.page.retryTranscription(content)
    }
    Item { visible: content.c.failedWithAudio; width: 1; height: 12 }
    NoteSlot {
        slot: "importBanner"
        page: content.page
        width: parent.width
        active: address !== "" && content.c.showsImportBanner
    }
    NoteSlot {
        slot: "playerBar"
        page: content.page
        width: parent.width
        active: address !== "" && !content.c.hasText && !content.c.showsImportBanner
    }

    Item { visible: content.c.waitingToTranscribe; width: 1; height: 24 }
    Text {
        objectName: "savedRecordingLine"
        visible: content.c.waitingToTranscribe
        x: 24
        width: parent.width - 48
        horizontalAlignment: Text.AlignHCenter
        text: L10n.text("Your recording is saved. Transcribe it whenever you're ready.",
                        "သင့်အသံသွင်းချက် သိမ်းပြီးပါပြီ။ အဆင်ပြေတဲ့အချိန် စာသားပြောင်းလို့ ရပါတယ်။")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.bodySmall.font
        color: AppTheme.colors.textPrimary
        opacity: 0.5
        lineHeightMode: Text.ProportionalHeight
        lineHeight: 1.4
    }

    QuietRecordingNote {
        objectName: "quietRecordingNote"
        visible: content.page.tabletopHintVisible
        width: parent.width
        tipsAction: () => content.page.showRecordingTips(content)
        closeAction: () => content.page.dismissTabletopHint()
    }
    Item { visible: content.page.tabletopHintVisible; width: 1; height: 16 }

    NoteMetaChips {
        objectName: "noteMetaChips"
        visible: content.c.hasText && content.c.simple
        width: parent.width
        note: content.note
        page: content.page
    }
    Item {
        readonly property bool shows: !(content.c.hasText && content.c.simple) && content.c.showsBody
                                      && content.note !== undefined && NoteSources.chipApplies(content.note)
        visible: shows
        width: parent.width
        height: shows ? sourceChip.height + 8 : 0
        NoteSourceChip {
            id: sourceChip
            y: 8
            note: content.note
        }
    }

    AudioRemovedLine {
        objectName: "audioRemovedLine"
        visible: content.c.audioRemoved
        width: parent.width
        note: content.note
    }

    NoteSlot {
        slot: "summarizePanel"
        page: content.page
        width: parent.width
        active: address !== "" && ((content.c.simple && content.c.hasText) || content.c.summaryPending)
    }
    NoteSlot {
        slot: "summaryView"
        page: content.page
        width: parent.width
        active: address !== "" && content.c.switchable && content.page.section === NoteDetailScreenState.Summary
    }

    NoteSlot {
        id: bodyCard
        slot: "bodyCard"
        page: content.page
        width: parent.width
        active: address !== "" && content.c.showsBody
    }
    // Until the body card exists, the note's text as it reads.
    NoteBodyText {
        objectName: "noteBody"
        visible: content.c.showsBody && !bodyCard.active
        width: parent.width
        parts: visible ? content.page.bodyParts : []
    }
    Item { visible: content.c.showsBody; width: 1; height: 20 }
    NoteSlot {
        slot: "createdLine"
        page: content.page
        width: parent.width
        active: address !== "" && content.c.showsBody
    }

    // Keeps the end of the content above the bottom layer.
    Item { width: 1; height: content.c.audioArea ? 74 : 72 }
}
