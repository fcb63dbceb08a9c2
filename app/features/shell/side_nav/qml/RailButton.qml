import QtQuick
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.ShellSideNav

// One button of the rail: the glyph in a pill, the label below.
T.AbstractButton {
    id: button
    required property var entry
    objectName: "sideNavRail:" + entry.action

    implicitWidth: 72
    implicitHeight: 52
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: entry.label
    Accessible.checkable: true
    Accessible.checked: entry.selected

    readonly property color ink: SideNavLook.ink(entry.selected, AppTheme.dark)

    background: Item {}
    contentItem: Column {
        spacing: 3
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 52
            height: 30
            radius: 15
            color: button.entry.selected ? SideNavLook.selectedFill(AppTheme.dark)
                                         : (button.hovered ? SideNavLook.hoverFill(AppTheme.dark) : "transparent")
            border.width: button.visualFocus ? 1 : 0
            border.color: AppTheme.colors.primary
            SideNavGlyph {
                anchors.centerIn: parent
                name: button.entry.glyph
                filled: button.entry.selected
                color: button.ink
                size: 22
            }
        }
        Text {
            width: button.width
            horizontalAlignment: Text.AlignHCenter
            text: button.entry.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: AppTheme.bodyMedium.font.family
            font.pixelSize: 12
            font.weight: button.entry.selected ? Font.Bold : Font.Medium
            color: button.ink
        }
    }
}
