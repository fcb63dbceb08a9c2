import QtQuick
import QtQuick.Templates as T
import Corvella.NoteDetail
import Corvella.Notes
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// Tells that the recording was quiet, with a way to the recording tips and a close button.
Rectangle {
    id: quiet

    property var tipsAction: null
    property var closeAction: null
    readonly property color accent: NoteDetailLook.quietAccent(AppTheme.dark)

    implicitHeight: Math.max(column.implicitHeight, 44) + 16
    radius: 14
    color: NoteDetailLook.quietFill(AppTheme.dark)

    NoteGlyph {
        id: glyph
        x: 12
        y: 14
        name: Qt.resolvedUrl("icons/volume-low.svg")
        size: 18
        color: quiet.accent
    }
    Column {
        id: column
        anchors.left: glyph.right
        anchors.leftMargin: 8
        anchors.right: close.left
        y: 8

        Text {
            width: parent.width
            text: L10n.text("This recording was quiet, so some words may be missing.",
                            "ဒီအသံသွင်းချက်က အသံတိုးတဲ့အတွက် စကားလုံးတချို့ ကျန်ခဲ့နိုင်ပါတယ်။")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: AppTheme.fontFamilies[0]
            font.pixelSize: 13
            color: AppTheme.colors.textPrimary
            lineHeightMode: Text.ProportionalHeight
            lineHeight: NoteDetailLook.lineHeight(NoteDetailLook.QuietNote, L10n.hasMyanmar(text))
        }
        T.AbstractButton {
            id: tips
            objectName: "recordingTipsButton"
            implicitWidth: Math.max(44, tipsLabel.implicitWidth)
            implicitHeight: 44
            enabled: typeof quiet.tipsAction === "function"
            Accessible.role: Accessible.Button
            Accessible.name: tipsLabel.text
            onClicked: quiet.tipsAction()
            contentItem: Text {
                id: tipsLabel
                text: L10n.text("Recording tips", "အသံသွင်း အကြံပြုချက်များ", "note page")
                textFormat: Text.PlainText
                verticalAlignment: Text.AlignVCenter
                color: NoteDetailLook.tealInk(AppTheme.dark)
                font.family: AppTheme.fontFamilies[0]
                font.pixelSize: 13
                font.weight: Font.Bold
                font.underline: true
            }
        }
    }
    AppBarIcon {
        id: close
        objectName: "quietNoteClose"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 4
        width: 44
        height: 44
        iconSource: Qt.resolvedUrl("icons/close.svg")
        tooltip: L10n.text("Close", "ပိတ်မယ်", "note page")
        tapAction: quiet.closeAction
    }
}
