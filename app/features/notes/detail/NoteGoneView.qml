import QtQuick
import Corvella.NoteDetail
import Corvella.Notes
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// Neither the server nor this device has the note any more.
Item {
    id: gone

    property var goBackAction: null
    readonly property string message: L10n.text("It may have been deleted on another device.", "တခြားစက်တစ်ခုကနေ ဖျက်လိုက်တာ ဖြစ်နိုင်ပါတယ်။")

    Column {
        anchors.centerIn: parent
        width: parent.width - 64
        spacing: 0

        NoteGlyph {
            anchors.horizontalCenter: parent.horizontalCenter
            name: Qt.resolvedUrl("icons/note-outline.svg")
            size: 40
            color: NoteDetailLook.mutedInk(AppTheme.dark)
        }
        Item { width: 1; height: 16 }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: L10n.text("This note isn't here anymore", "ဒီမှတ်စု မရှိတော့ပါ")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.titleMedium.font
            color: AppTheme.colors.textPrimary
        }
        Item { width: 1; height: 8 }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: gone.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.bodyMedium.font
            color: AppTheme.colors.textSecondary
            lineHeightMode: Text.ProportionalHeight
            lineHeight: NoteDetailLook.lineHeight(NoteDetailLook.StatusMessage, L10n.hasMyanmar(text))
        }
        Item { width: 1; height: 24 }
        PillButton {
            objectName: "goBackButton"
            anchors.horizontalCenter: parent.horizontalCenter
            implicitHeight: 44
            text: L10n.text("Go back", "နောက်သို့ ပြန်မယ်", "missing note")
            pressAction: gone.goBackAction
        }
    }
}
