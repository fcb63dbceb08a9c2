import QtQuick
import Corvella.Theme
import Corvella.FolderSheets

// One line of a folder list: tile, label with an optional caption, and an optional trailing view (a count,
// a check mark, a spinner). The whole row is one tap target.
Rectangle {
    id: row

    property string glyph: ""
    property color tint: "grey"
    property bool plainTint: false
    property string label: ""
    property string caption: ""
    // Rows that start something ("New folder", "Manage") are drawn in the accent teal.
    property bool action: false
    property bool selected: false
    property Component trailing: null

    signal tapped()

    implicitWidth: 360
    implicitHeight: Math.max(56, content.implicitHeight + 16)
    color: selected ? FolderSheetLook.selectedFill(tint, plainTint, AppTheme.dark)
                    : tap.pressed ? FolderSheetLook.cellFill(AppTheme.dark) : "transparent"
    Behavior on color { ColorAnimation { duration: 200 } }

    Accessible.role: Accessible.Button
    Accessible.name: caption === "" ? label : label + ", " + caption
    Accessible.checkable: selected
    Accessible.checked: selected
    Accessible.onPressAction: row.tapped()

    // Tile, 14, the texts taking the free width, then 12 and the trailing view when there is one.
    Item {
        id: content
        x: 20
        width: parent.width - 40
        implicitHeight: Math.max(tile.height, texts.implicitHeight, end.height)
        height: implicitHeight
        anchors.verticalCenter: parent.verticalCenter

        FolderTile {
            id: tile
            anchors.verticalCenter: parent.verticalCenter
            glyph: row.glyph
            tint: row.tint
            plainTint: row.plainTint
        }
        Column {
            id: texts
            x: tile.width + 14
            anchors.verticalCenter: parent.verticalCenter
            width: content.width - x - (end.item && end.item.visible ? end.width + 12 : 0)
            Text {
                objectName: "rowLabel"
                width: parent.width
                text: row.label
                textFormat: Text.PlainText
                font.family: AppTheme.bodyMedium.font.family
                font.pixelSize: 15 * AppTheme.textScale
                font.weight: row.selected ? Font.Bold : Font.DemiBold
                lineHeightMode: Text.FixedHeight
                lineHeight: Math.round(font.pixelSize * FolderSheetLook.rowLabelLineHeight(text))
                color: row.action ? FolderSheetLook.accent(AppTheme.dark) : FolderSheetLook.ink(AppTheme.dark)
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            FolderCaption {
                width: parent.width
                visible: row.caption !== ""
                text: row.caption
            }
        }
        Loader {
            id: end
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: row.trailing
        }
    }

    TapHandler {
        id: tap
        onTapped: row.tapped()
    }
}
