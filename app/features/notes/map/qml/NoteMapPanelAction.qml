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

    readonly property bool software: GraphicsInfo.api === GraphicsInfo.Software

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

    // The style draws a filled action's shadow as a shader effect over a layer of its fill. Without a GPU no
    // shader effect is drawn, and the layer takes the fill with it: there the fill is drawn on its own, flat.
    Binding {
        target: action.background
        property: "layer.enabled"
        value: false
        when: action.software
    }
}
