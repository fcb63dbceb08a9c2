import QtQuick
import Corvella.NoteDetail
import Corvella.Notes
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.AppRouter

// The note's audio was removed after the user's keep period; Change opens the data settings.
Item {
    id: line

    property var note
    readonly property alias model: chipsModel

    implicitHeight: Math.max(44, label.implicitHeight) + 8

    NoteChipsModel {
        id: chipsModel
        note: line.note
    }

    NoteGlyph {
        id: glyph
        anchors.verticalCenter: parent.verticalCenter
        name: Qt.resolvedUrl("icons/auto-delete.svg")
        size: 16
        color: NoteDetailLook.mutedInk(AppTheme.dark)
    }
    Text {
        id: label
        objectName: "audioRemovedText"
        anchors.left: glyph.right
        anchors.leftMargin: 8
        anchors.right: change.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: chipsModel.audioRemovedText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: AppTheme.fontFamilies[0]
        font.pixelSize: 13
        color: NoteDetailLook.mutedInk(AppTheme.dark)
        lineHeightMode: Text.ProportionalHeight
        lineHeight: NoteDetailLook.lineHeight(NoteDetailLook.RemovedLine, L10n.hasMyanmar(text))
    }
    PillButton {
        id: change
        objectName: "changeRetentionButton"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        implicitHeight: 44
        kind: PillStyle.Text
        color: NoteDetailLook.tealInk(AppTheme.dark)
        text: L10n.text("Change", "ပြောင်းမယ်")
        pressAction: () => { if (AppRouter.router) AppRouter.router.push("/settings/data") }
    }
}
