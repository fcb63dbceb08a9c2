import QtQuick
import Corvella.L10n
import Corvella.WindowVisibility

// Fades its placeholder content between 0.55 and full strength over 900 ms each way; still at full strength
// when animations are turned off. Announced as "Loading…"; the placeholder bars themselves are not.
Item {
    id: pulse

    default property alias content: holder.data
    property real value: 1

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height
    Accessible.role: Accessible.StaticText
    Accessible.name: L10n.text("Loading…", "ဖွင့်နေပါတယ်…")

    Item {
        id: holder
        anchors.fill: parent
        opacity: 0.55 + 0.45 * pulse.value
    }

    SequentialAnimation on value {
        running: pulse.visible && AppWindow.visible && !AppMotion.reduced
        loops: Animation.Infinite
        NumberAnimation { from: 0; to: 1; duration: 900; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 1; to: 0; duration: 900; easing.type: Easing.InOutQuad }
        onRunningChanged: if (!running) pulse.value = 1
    }
}
