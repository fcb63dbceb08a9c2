import QtQuick
import Corvella.Widgets
import Corvella.Theme

// The user picture: the picture at the address over a placeholder fill, or the name's initial on the
// accent, or a person mark when the name gives no initial.
Rectangle {
    id: root

    property real diameter: 40
    property string name: ""
    property url source: ""

    readonly property bool hasPicture: source.toString() !== ""
    readonly property string initial: SmallControls.avatarInitial(name)

    width: diameter
    height: diameter
    radius: diameter / 2
    clip: true
    color: hasPicture ? AppTheme.colors.surfaceContainerHighest : AppTheme.colors.secondary
    Accessible.role: Accessible.Graphic
    Accessible.name: name

    Image {
        visible: root.hasPicture
        anchors.fill: parent
        source: root.source
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        cache: true
        layer.enabled: false
    }

    Text {
        visible: !root.hasPicture && root.initial !== ""
        anchors.centerIn: parent
        text: root.initial
        color: "white"
        font.family: AppTheme.labelLarge.font.family
        font.weight: Font.Bold
        // Fixed: not scaled with the user's text size.
        font.pixelSize: Math.max(1, root.diameter * 0.4)
    }

    // A person mark: head and shoulders, 0.58 of the diameter.
    Item {
        visible: !root.hasPicture && root.initial === ""
        anchors.centerIn: parent
        width: root.diameter * 0.58
        height: width
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: parent.height * 0.08
            width: parent.width * 0.42
            height: width
            radius: width / 2
            color: "white"
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: parent.height * 0.06
            width: parent.width * 0.78
            height: parent.height * 0.36
            radius: height / 2
            color: "white"
        }
    }
}
