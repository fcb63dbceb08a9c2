import QtQuick
import QtQuick.Window

// The tray's panel window: frameless, as tall as its content, in the shell's scheme.
Window {
    id: popover
    objectName: "TrayPopover"
    required property QtObject model
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    width: view.width
    height: view.implicitHeight
    color: model.palette.background
    title: "Corvella"

    MenuBarView {
        id: view
        model: popover.model
    }
}
