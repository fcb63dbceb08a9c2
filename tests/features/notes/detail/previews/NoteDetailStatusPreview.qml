import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.NoteDetail

// The note page's status views and small pieces: the placeholder while the note is found, the gone view,
// the offline and error views, the quiet-recording note, the failed-transcription card, the audio-removed
// line, the chip row, the public-link pill and the body card's header actions.
Rectangle {
    id: gallery
    width: 390
    height: 2200
    color: AppTheme.colors.pageBackground


    Column {
        x: 16
        width: parent.width - 32
        spacing: 16
        topPadding: 16

        NoteDetailSkeleton { width: parent.width }
        Item {
            width: parent.width
            height: 300
            NoteGoneView { anchors.fill: parent; goBackAction: () => {} }
        }
        Item {
            width: parent.width
            height: 280
            AppStatusView { anchors.fill: parent; offline: true; retryAction: () => {} }
        }
        Item {
            width: parent.width
            height: 280
            AppStatusView {
                id: errorView
                anchors.fill: parent
                retryAction: () => {}
                Component.onCompleted: model.setErrorParts(false, L10n.text("Something went wrong.", "တစ်ခုခု မှားသွားပါတယ်။"))
            }
        }
        QuietRecordingNote {
            width: parent.width
            tipsAction: () => {}
            closeAction: () => {}
        }
        FailedTranscriptionCard {
            width: parent.width
            retryAction: () => {}
        }
        AudioRemovedLine { width: parent.width }
        Row {
            spacing: 12
            PublicLinkPill { anchors.verticalCenter: parent.verticalCenter }
            HeaderAction { glyph: "magic-wand"; label: L10n.text("Rewrite", "ပြန်ရေးမယ်"); pressAction: () => {} }
            HeaderAction { glyph: Qt.resolvedUrl("qrc:/qt/qml/Corvella/NoteDetail/icons/pencil.svg"); label: L10n.text("Edit", "ပြင်မယ်"); pressAction: () => {} }
            HeaderAction { glyph: Qt.resolvedUrl("qrc:/qt/qml/Corvella/NoteDetail/icons/copy.svg"); label: L10n.text("Copy", "ကူးမယ်"); pressAction: () => {} }
        }
    }
}
