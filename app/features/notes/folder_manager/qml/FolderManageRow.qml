import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.FolderSheets
import Corvella.FolderManager

// One folder of the manager: the drag handle, the tile, the name with its note count, and the delete button
// (a spinner while this folder is being deleted). Dragging starts only from the handle; the row follows the
// pointer and reports how far it went when let go.
Rectangle {
    id: row

    // A row map of the manager's content (id, name, glyph, color, countText, folder).
    property var entry: ({})
    property bool dragEnabled: false
    property bool deleting: false
    property bool anyDeleting: false
    readonly property bool dragging: handleDrag.active
    readonly property real dragOffset: handleDrag.active ? handleDrag.translation.y : 0

    signal editRequested()
    signal deleteRequested()
    signal dropped(real offset)

    objectName: "manageRow_" + (entry.id || "")
    implicitWidth: 360
    implicitHeight: Math.max(56, texts.implicitHeight + 16)
    color: dragging ? FolderManagerLook.dragSurface(AppTheme.dark)
                    : rowTap.pressed ? FolderSheetLook.cellFill(AppTheme.dark) : "transparent"
    z: dragging ? 10 : 0
    transform: Translate { y: row.dragOffset }

    Accessible.role: Accessible.Button
    Accessible.name: entry.countText ? entry.name + ", " + entry.countText : (entry.name || "")
    Accessible.onPressAction: if (!row.anyDeleting) row.editRequested()

    TapHandler {
        id: rowTap
        enabled: !row.anyDeleting
        onTapped: row.editRequested()
    }

    Item {
        id: handle
        objectName: "dragHandle"
        width: 44
        height: 56
        anchors.verticalCenter: parent.verticalCenter
        opacity: row.dragEnabled ? 1 : 0.4
        Accessible.role: Accessible.Button
        Accessible.name: L10n.text("Drag to reorder", "အစဉ်ပြောင်းဖို့ ဆွဲပါ")

        FolderGlyph {
            anchors.centerIn: parent
            size: 20
            name: "drag-indicator"
            color: FolderSheetLook.muted(AppTheme.dark)
        }
        DragHandler {
            id: handleDrag
            target: null
            enabled: row.dragEnabled
            xAxis.enabled: false
            dragThreshold: 0
            onActiveChanged: if (!active) row.dropped(lastOffset)
            property real lastOffset: 0
            onTranslationChanged: if (active) lastOffset = translation.y
        }
    }

    FolderTile {
        id: tile
        x: handle.width
        anchors.verticalCenter: parent.verticalCenter
        glyph: row.entry.glyph || ""
        tint: FolderSheetLook.accent(AppTheme.dark)
        plainTint: true
    }

    Column {
        id: texts
        x: tile.x + tile.width + 14
        width: endSlot.x - x - 4
        anchors.verticalCenter: parent.verticalCenter
        Text {
            objectName: "folderName"
            width: parent.width
            text: row.entry.name || ""
            textFormat: Text.PlainText
            font.family: AppTheme.bodyMedium.font.family
            font.pixelSize: 15 * AppTheme.textScale
            font.weight: Font.DemiBold
            lineHeightMode: Text.FixedHeight
            lineHeight: Math.round(font.pixelSize * FolderSheetLook.rowLabelLineHeight(text))
            color: FolderSheetLook.ink(AppTheme.dark)
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        FolderCaption {
            objectName: "noteCount"
            width: parent.width
            visible: text !== ""
            text: row.entry.countText || ""
        }
    }

    Item {
        id: endSlot
        x: row.width - width - 8
        width: 48
        height: 48
        anchors.verticalCenter: parent.verticalCenter

        FolderRowSpinner {
            anchors.centerIn: parent
            visible: row.deleting
        }
        Item {
            id: deleteButton
            objectName: "deleteButton"
            anchors.fill: parent
            visible: !row.deleting
            enabled: !row.anyDeleting
            opacity: enabled ? 1 : 0.4
            Accessible.role: Accessible.Button
            Accessible.name: L10n.text("Delete", "ဖျက်မယ်")
            Accessible.onPressAction: if (enabled) row.deleteRequested()

            FolderGlyph {
                anchors.centerIn: parent
                size: 20
                name: "trash"
                color: FolderManagerLook.danger(AppTheme.dark)
            }
            TapHandler {
                onTapped: row.deleteRequested()
            }
            ToolTipArea {
                anchors.fill: parent
                text: L10n.text("Delete", "ဖျက်မယ်")
            }
        }
    }
}
