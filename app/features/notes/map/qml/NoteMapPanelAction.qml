import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.NoteMap

// One action of the item panel, as wide as the panel: filled when primary, else outlined; with a key hint its
// tooltip names the key.
Button {
    id: action

    property bool primary: false
    property url iconSource
    property string label: ""
    property string keyHint: ""
    signal run()

    Layout.fillWidth: true
    Layout.bottomMargin: 8
    highlighted: primary
    flat: !primary
    icon.source: iconSource
    icon.width: 18
    icon.height: 18
    text: label
    onClicked: action.run()
    ToolTip.visible: hovered && keyHint !== ""
    ToolTip.text: MapChrome.tooltip(label, [keyHint])
}
