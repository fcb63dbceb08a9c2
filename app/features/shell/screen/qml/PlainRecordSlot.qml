import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.ShellSideNav
import Corvella.Shell

// The sidebar's record slot until the desktop bridge brings its own: starts a recording while nothing runs,
// and otherwise opens or minimises the recorder.
Rectangle {
    id: slot
    objectName: "recordSlot"
    property var shell: null
    property bool rail: false
    readonly property bool busy: shell ? shell.state.busy : false

    implicitHeight: rail ? 52 : 44
    implicitWidth: rail ? 52 : 240
    radius: rail ? width / 2 : 12
    color: busy ? ShellLook.recording() : ShellLook.recordEnd()

    Accessible.role: Accessible.Button
    Accessible.name: label.text
    Accessible.onPressAction: tap()

    function tap() {
        if (!shell)
            return
        if (busy)
            shell.state.togglePanel()
        else
            shell.state.recordTap()
    }

    RowLayout {
        anchors.centerIn: parent
        spacing: 8
        SideNavGlyph {
            size: 20
            name: "microphone"
            filled: slot.busy
            color: "white"
        }
        Text {
            id: label
            visible: !slot.rail
            text: slot.busy ? L10n.text("Recorder", "အသံသွင်းစက်") : L10n.text("Record", "အသံသွင်းရန်", "shell")
            textFormat: Text.PlainText
            color: "white"
            font.family: AppTheme.bodyMedium.font.family
            font.pixelSize: 14
            font.weight: Font.DemiBold
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: slot.tap()
    }
}
