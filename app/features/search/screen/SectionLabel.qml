import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// A section's label over the idle rows, with the recents' "Clear" button when asked.
Item {
    id: row

    property string label: ""
    property bool showClear: false

    signal clearClicked()

    implicitHeight: 44

    SearchCaption {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        caption: row.label
        strong: true
        wrapMode: Text.NoWrap
    }
    PillButton {
        objectName: "clearRecents"
        visible: row.showClear
        kind: PillStyle.Text
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        height: 36
        text: L10n.text("Clear", "ရှင်းမယ်", "search")
        pressAction: () => row.clearClicked()
    }
}
