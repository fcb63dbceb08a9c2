import QtQuick

// The soft shadow of a rounded rectangle the size of this item, drawn where the item is (put it below the
// shape it belongs to). `blurRadius` is the blur's reach in pixels, taken as the usual Gaussian blur effects
// take it (a deviation of (radius + 1) / 3.3333). The shader is compiled with the app, so a first shadow
// costs no shader compiler at run time.
Item {
    id: root

    property real blurRadius: 8
    property real cornerRadius: 0
    property color color: Qt.rgba(0, 0, 0, 0.3)
    property real horizontalOffset: 0
    property real verticalOffset: 0

    readonly property real deviation: (blurRadius + 1) / 3.3333
    readonly property real reach: Math.ceil(3 * deviation)

    ShaderEffect {
        x: Math.min(0, root.horizontalOffset) - root.reach
        y: Math.min(0, root.verticalOffset) - root.reach
        width: root.width + Math.abs(root.horizontalOffset) + 2 * root.reach
        height: root.height + Math.abs(root.verticalOffset) + 2 * root.reach
        visible: root.color.a > 0 && root.width > 0 && root.height > 0

        property color color: root.color
        property rect box: Qt.rect(root.horizontalOffset - x, root.verticalOffset - y, root.width, root.height)
        property size size: Qt.size(width, height)
        property real cornerRadius: root.cornerRadius
        property real sigma: root.deviation

        fragmentShader: Qt.resolvedUrl("shaders/soft_shadow.frag.qsb")
    }
}
