import QtQuick
import Corvella.WindowVisibility
import Corvella.NoteDetail
import Corvella.Theme
import Corvella.L10n
import Corvella.Notes

// Placeholder bars in the shape of the page while the note is found; announced, its bars are not.
Item {
    id: skeleton

    readonly property color bar: NoteDetailLook.placeholder(AppTheme.dark)

    implicitHeight: column.implicitHeight + 20
    Accessible.role: Accessible.StaticText
    Accessible.name: L10n.text("Opening the note…", "မှတ်စု ဖွင့်နေတယ်…")
    Accessible.description: Accessible.name

    Column {
        id: column
        x: 16
        y: 4
        width: parent.width - 32
        spacing: 0
        opacity: AppMotion.reduced ? 1 : 0.45 + 0.55 * skeleton.pulse
        Accessible.ignored: true

        Rectangle { width: 140; height: 12; radius: 8; color: skeleton.bar; anchors.horizontalCenter: parent.horizontalCenter }
        Item { width: 1; height: 18 }
        Rectangle { width: parent.width * 0.8; height: 22; radius: 8; color: skeleton.bar }
        Item { width: 1; height: 8 }
        Rectangle { width: parent.width * 0.55; height: 22; radius: 8; color: skeleton.bar }
        Item { width: 1; height: 20 }
        Rectangle { width: parent.width; height: 44; radius: 14; color: skeleton.bar }
        Item { width: 1; height: 20 }
        Rectangle { width: parent.width; height: 15; radius: 8; color: skeleton.bar }
        Item { width: 1; height: 11 }
        Rectangle { width: parent.width * 0.92; height: 15; radius: 8; color: skeleton.bar }
        Item { width: 1; height: 11 }
        Rectangle { width: parent.width * 0.7; height: 15; radius: 8; color: skeleton.bar }
    }

    property real pulse: 1
    SequentialAnimation on pulse {
        running: skeleton.visible && !AppMotion.reduced && AppWindow.visible
        loops: Animation.Infinite
        NumberAnimation { from: 1; to: 0; duration: 1100; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 0; to: 1; duration: 1100; easing.type: Easing.InOutQuad }
    }
}
