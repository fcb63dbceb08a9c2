import QtQuick
import Corvella.Shell

// The host program's menus on the app's window, in the shell screen's look, with the keys of their commands.
// A command that acts on the focused field is chosen once its menu has closed and the field has the focus back.
ShellMenuBar {
    id: bar
    objectName: "HostMenuBar"
    required property QtObject hostMenu
    menuList: hostMenu.menus
    chooseAfterClose: true
    onChosen: command => bar.hostMenu.choose(command)

    Instantiator {
        model: bar.hostMenu.shortcuts
        delegate: Shortcut {
            required property var modelData
            sequence: modelData.sequence
            context: Qt.WindowShortcut
            onActivated: bar.hostMenu.choose(modelData.command)
        }
    }
}
