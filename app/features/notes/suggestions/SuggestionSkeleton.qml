import QtQuick
import Corvella.WindowVisibility
import Corvella.NoteAiColumn
import Corvella.Notes
import Corvella.Theme
import Corvella.L10n

// Three bars where the suggestions will be. They fade while they wait and carry a label for screen readers;
// with reduced motion they stand still and carry none.
Column {
    id: root
    objectName: "suggestionsSkeleton"

    readonly property bool still: AppMotion.reduced
    spacing: 7

    Repeater {
        model: 3
        Rectangle {
            objectName: "skeletonBar"
            width: root.width
            height: 46
            radius: 12
            color: NoteAiLook.skeletonBar(AppTheme.dark)
            opacity: root.still ? 1 : fade.value
            Accessible.role: Accessible.StaticText
            Accessible.name: root.still ? "" : L10n.text("Loading suggestions", "အကြံပြုချက်တွေ ယူနေပါတယ်")
            Accessible.ignored: root.still
        }
    }

    QtObject {
        id: fade
        property real value: 1
        SequentialAnimation on value {
            running: !root.still && root.visible && AppWindow.visible
            loops: Animation.Infinite
            NumberAnimation { from: 0.45; to: 1; duration: 1100; easing.type: Easing.InOutQuad }
            NumberAnimation { from: 1; to: 0.45; duration: 1100; easing.type: Easing.InOutQuad }
        }
    }
}
