import QtQuick
import QtQuick.Controls
import Corvella.Widgets
import QtQuick.Templates as T
import Corvella.Theme

// The round app-bar button: a 42 circle with the icon at 22, drawn in the icon colour (the icons are one-colour
// line drawings, so they stay visible in both themes); the caller may stack a badge over it.
T.AbstractButton {
    id: root

    property url iconSource: ""
    // A glyph standing in for an icon image.
    property string iconText: ""
    property var tapAction: null
    property string tooltip: ""
    property color color: "transparent"
    property Item badge: null

    readonly property color iconColor: color.a > 0 ? color
                                                   : Qt.rgba(AppTheme.colors.onSurface.r, AppTheme.colors.onSurface.g,
                                                             AppTheme.colors.onSurface.b, 0.8)

    implicitWidth: 42
    implicitHeight: 42
    enabled: typeof tapAction === "function"
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: tooltip
    onClicked: if (typeof tapAction === "function") tapAction()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    onBadgeChanged: if (badge) badge.parent = root

    background: Rectangle {
        radius: width / 2
        color: AppTheme.components.iconButtonBackground
        border.width: root.visualFocus ? 1 : 0
        border.color: AppTheme.colors.primary
    }

    contentItem: Item {
        Text {
            anchors.centerIn: parent
            visible: root.iconSource.toString() === ""
            text: root.iconText
            color: root.iconColor
            font.pixelSize: 20
        }
        TintedIcon {
            id: image
            anchors.centerIn: parent
            width: 22
            height: 22
            source: root.iconSource
            sourceSize: Qt.size(44, 44)
            // Drawn at twice its size: fitted from the start, so that its picture is drawn once.
            fillMode: Image.PreserveAspectFit
            color: root.iconColor
        }
    }

    // The button's own hover shows the tooltip: no area of its own over it, which every bar and list row
    // showing one of these would make again.
    ToolTip.visible: root.tooltip !== "" && root.hovered
    ToolTip.text: root.tooltip
    ToolTip.delay: 500
}
