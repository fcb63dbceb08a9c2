import QtQuick
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.ShellSideNav

// One row of the full sidebar: glyph, label and an optional count; folder rows and the rows under "More"
// are nested and lower.
T.AbstractButton {
    id: row
    // An entry of ShellSideNavModel.entries.
    required property var entry
    objectName: "sideNavRow:" + entry.action

    implicitHeight: entry.nested ? 32 : 36
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    checkable: false
    Accessible.role: Accessible.Button
    Accessible.name: entry.label
    Accessible.checkable: true
    Accessible.checked: entry.selected

    readonly property color ink: SideNavLook.ink(entry.selected, AppTheme.dark)

    background: Rectangle {
        radius: 8
        color: row.entry.selected ? SideNavLook.selectedFill(AppTheme.dark)
                                  : (row.hovered ? SideNavLook.hoverFill(AppTheme.dark) : "transparent")
        border.width: row.visualFocus ? 1 : 0
        border.color: AppTheme.colors.primary
        Behavior on color { ColorAnimation { duration: 200 } }
    }

    contentItem: Row {
        spacing: 10
        leftPadding: 10
        rightPadding: 10

        SideNavGlyph {
            anchors.verticalCenter: parent.verticalCenter
            name: row.entry.glyph
            filled: row.entry.selected && !row.entry.tinted
            color: row.entry.tinted ? row.entry.tint : row.ink
            size: 18
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - 20 - 18 - 10 - (count.visible ? count.width + 10 : 0)
            text: row.entry.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: AppTheme.bodyMedium.font.family
            font.pixelSize: 14
            font.weight: row.entry.selected ? Font.DemiBold : Font.Medium
            color: row.entry.selected ? row.ink : AppTheme.colors.textPrimary
        }
        Text {
            id: count
            anchors.verticalCenter: parent.verticalCenter
            visible: row.entry.count !== ""
            text: row.entry.count
            textFormat: Text.PlainText
            font.family: AppTheme.bodyMedium.font.family
            font.pixelSize: 12
            color: SideNavLook.muted(AppTheme.dark)
        }
    }
}
