import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.ShellSideNav
import Corvella.Shell

// The record button of narrow windows until the record flow brings its own: a round button that starts a
// recording, and while one runs shows the time and finishes it.
Item {
    id: button
    objectName: "recordButton"
    // The shell's view model.
    property var shell: null
    readonly property bool busy: shell ? shell.state.busy : false

    width: 60
    height: 60

    Accessible.role: Accessible.Button
    Accessible.name: busy ? L10n.text("Finish recording", "အသံသွင်းခြင်း ပြီးဆုံးရန်") : L10n.text("Record", "အသံသွင်းရန်", "shell")
    Accessible.onPressAction: tap()

    function tap() {
        if (!shell)
            return
        if (busy)
            shell.runCommand("record")
        else
            shell.state.recordTap()
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        gradient: Gradient {
            orientation: Gradient.Vertical
            GradientStop { position: 0; color: button.busy ? ShellLook.recording() : ShellLook.recordStart() }
            GradientStop { position: 1; color: button.busy ? ShellLook.recording() : ShellLook.recordEnd() }
        }
        SideNavGlyph {
            visible: !button.busy
            anchors.centerIn: parent
            size: 28
            name: "microphone"
            color: "white"
        }
        Rectangle {
            visible: button.busy
            anchors.centerIn: parent
            width: 18
            height: 18
            radius: 3
            color: "white"
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: button.tap()
    }
}
