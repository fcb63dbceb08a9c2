import QtQuick
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.Widgets
import Corvella.Tour

// A circular icon button of the tour, with its tooltip doubling as what a screen reader says.
T.AbstractButton {
    id: button

    property string glyph: ""
    property string tooltip: ""
    property real diameter: 40
    property color fill: AppTheme.components.iconButtonBackground
    property color iconColor: AppTheme.colors.onSurface
    property var tapAction: null

    implicitWidth: diameter
    implicitHeight: diameter
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: tooltip
    onClicked: if (typeof tapAction === "function") tapAction()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: width / 2
        color: button.fill
        border.width: button.visualFocus ? 2 : 0
        border.color: AppTheme.colors.primary
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: button.iconColor
            opacity: button.hovered || button.down ? 0.10 : 0
        }
    }
    contentItem: Item {
        TourGlyph {
            anchors.centerIn: parent
            glyph: button.glyph
            size: button.diameter * 0.5
            color: button.iconColor
        }
    }

    ToolTipArea {
        anchors.fill: parent
        text: button.tooltip
    }
}
