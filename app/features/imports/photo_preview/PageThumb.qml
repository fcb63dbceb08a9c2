import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Import

// One page of the strip: cropped to fill and turned as it will be read, its number at the bottom left, a
// remove button at the top right, a thicker accent border when selected. Pressed and moved, it is dragged to
// a new place; tapped, it is selected.
Item {
    id: thumb

    required property int index
    required property string image
    required property int quarterTurns
    required property int pageNumber
    required property bool selected
    required property string pageId
    property var stripModel: null
    // The strip's spacing, to turn a drag's distance into places.
    property real gap: 10

    objectName: "pageThumb_" + index
    width: 76
    height: 86

    Rectangle {
        id: card
        width: 76; height: 86; radius: 10
        color: AppTheme.components.cardColor
        border.width: thumb.selected ? 3 : 1
        border.color: thumb.selected ? AppTheme.colors.formAccent : AppTheme.components.cardBorder
        clip: true
        Drag.active: dragArea.drag.active
        Drag.hotSpot.x: width / 2
        Drag.hotSpot.y: height / 2
        Image {
            anchors.centerIn: parent
            readonly property bool sideways: thumb.quarterTurns % 2 === 1
            width: sideways ? parent.height - 6 : parent.width - 6
            height: sideways ? parent.width - 6 : parent.height - 6
            rotation: thumb.quarterTurns * 90
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            cache: false
            source: thumb.image
            sourceSize.width: 200
        }
        Rectangle {
            x: 6; y: parent.height - height - 6
            width: number.implicitWidth + 10; height: 18; radius: 9
            color: ImportLook.pageNumberFill()
            Text { id: number; anchors.centerIn: parent; text: thumb.pageNumber; color: "white"; font.pixelSize: 11 }
        }
    }
    MouseArea {
        id: dragArea
        anchors.fill: card
        drag.target: card
        drag.axis: Drag.XAxis
        property int startIndex: -1
        onPressed: startIndex = thumb.index
        onClicked: thumb.stripModel.selectedIndex = thumb.index
        onReleased: {
            if (!drag.active && card.x === 0)
                return
            const slot = 76 + thumb.gap
            const moved = Math.round(card.x / slot)
            card.x = 0
            if (moved !== 0) {
                const target = Math.max(0, Math.min(thumb.stripModel.count, startIndex + moved + (moved > 0 ? 1 : 0)))
                thumb.stripModel.move(startIndex, target)
            }
        }
    }
    Rectangle {
        objectName: "removePage_" + thumb.index
        x: parent.width - width - 4; y: 4
        width: 22; height: 22; radius: 11
        color: ImportLook.removePageFill()
        Accessible.role: Accessible.Button
        Accessible.name: L10n.text("Delete", "ဖျက်မယ်")
        Text { anchors.centerIn: parent; text: "\u2715"; color: "white"; font.pixelSize: 11 }
        // A MouseArea, so that the press is not taken by the drag area under it.
        MouseArea { anchors.fill: parent; onClicked: thumb.stripModel.removeAt(thumb.index) }
    }
}
