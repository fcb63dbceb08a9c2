import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n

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
    Button {
        objectName: "clearRecents"
        visible: row.showClear
        flat: true
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: L10n.text("Clear", "ရှင်းမယ်")
        onClicked: row.clearClicked()
    }
}
