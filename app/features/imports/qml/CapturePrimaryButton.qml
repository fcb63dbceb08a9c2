import QtQuick
import Corvella.Widgets

// The full-width primary button of a capture screen. Busy, it shows the busy label (else its label) with the
// pill's spinner and takes no taps; without an action it is disabled.
PillButton {
    id: root

    property string label: ""
    property string glyph: ""
    property var tapAction: null
    property string busyLabel: ""

    width: parent ? parent.width : implicitWidth
    implicitHeight: 52
    kind: PillStyle.Primary
    iconText: glyph
    text: busy && busyLabel !== "" ? busyLabel : label
    pressAction: typeof tapAction === "function" ? () => { if (!root.busy) root.tapAction() } : null
}
