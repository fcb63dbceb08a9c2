import QtQuick
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.ShellSideNav
import Corvella.Widgets

// A compact square button with one glyph and a tooltip: the sidebar toggle, "New folder", settings.
T.AbstractButton {
    id: button
    property string glyph: ""
    property bool filled: false
    property bool flipped: false
    property bool selected: false
    property real glyphSize: 18
    property string tooltip: ""

    implicitWidth: 30
    implicitHeight: 30
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: tooltip

    background: Rectangle {
        radius: 8
        color: button.selected ? SideNavLook.selectedFill(AppTheme.dark)
                               : (button.hovered ? SideNavLook.hoverFill(AppTheme.dark) : "transparent")
        border.width: button.visualFocus ? 1 : 0
        border.color: AppTheme.colors.primary
    }
    contentItem: Item {
        SideNavGlyph {
            anchors.centerIn: parent
            name: button.glyph
            filled: button.filled
            size: button.glyphSize
            color: SideNavLook.ink(button.selected, AppTheme.dark)
            transform: Scale { origin.x: button.glyphSize / 2; xScale: button.flipped ? -1 : 1 }
        }
    }
    ToolTipArea {
        anchors.fill: parent
        text: button.tooltip
    }
}
