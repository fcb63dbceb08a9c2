import QtQuick
import Corvella.Widgets
import Corvella.Theme
import Corvella.L10n
import Corvella.Notes
import Corvella.NoteShare

// The first-use hint: what a public link means, with "Got it" to hide it for good.
Rectangle {
    id: banner
    objectName: "shareHint"

    signal dismissed()
    readonly property bool dark: AppTheme.dark

    width: parent ? parent.width : implicitWidth
    implicitHeight: column.implicitHeight + 24
    radius: 14
    color: ShareSheetLook.hintFill(dark)

    NoteGlyph {
        id: icon
        x: 12
        y: 13
        name: Qt.resolvedUrl("icons/info.svg")
        size: 18
        color: ShareSheetLook.teal(banner.dark)
    }
    Column {
        id: column
        anchors { left: icon.right; leftMargin: 10; right: parent.right; rightMargin: 12; top: parent.top; topMargin: 12 }
        spacing: 4
        PopupTextLine {
            width: parent.width
            text: L10n.text("Anyone with this link can read this note. Edits you make will show up there too. You can stop sharing anytime from this menu.",
                            "ဒီလင့်ခ်ရှိသူတိုင်း ဒီမှတ်စုကို ဖတ်နိုင်ပါတယ်။ သင်ပြင်တာတွေလည်း အဲဒီမှာ ပေါ်ပါလိမ့်မယ်။ ဒီမီနူးကနေ အချိန်မရွေး မျှဝေတာ ရပ်နိုင်ပါတယ်။")
            textStyle: PopupText.body(text)
        }
        PillButton {
            objectName: "shareHintGotIt"
            kind: PillStyle.Text
            implicitHeight: 36
            leftPadding: 0
            rightPadding: 0
            text: L10n.text("Got it", "နားလည်ပါပြီ", "share sheet")
            pressAction: () => banner.dismissed()
        }
    }
}
