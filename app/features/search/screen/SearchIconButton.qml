import QtQuick
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.Widgets
import Corvella.Notes

// A round icon button of the search screen, drawn in the theme's text colour.
T.AbstractButton {
    id: button

    // A name under icons/.
    property string glyph: ""
    property string tooltip: ""
    property real diameter: 44
    property color tint: AppTheme.colors.textSecondary

    implicitWidth: diameter
    implicitHeight: diameter
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: tooltip

    background: Rectangle {
        radius: width / 2
        color: AppTheme.colors.onSurface
        opacity: button.pressed ? 0.12 : (button.hovered ? 0.06 : 0)
    }
    contentItem: Item {
        NoteGlyph {
            anchors.centerIn: parent
            size: 20
            name: Qt.resolvedUrl("icons/" + button.glyph + ".svg")
            color: button.tint
        }
    }

    ToolTipArea {
        anchors.fill: parent
        text: button.tooltip
    }
}
