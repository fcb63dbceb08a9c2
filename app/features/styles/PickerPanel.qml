import QtQuick
import Corvella.Styles
import Corvella.Theme
import Corvella.Widgets

// The rounded, draggable panel of a style picker. At the bottom of a narrow window it opens at `opening` of
// the available height, follows the grip between `minimum` and `maximum` and settles on the nearest snap;
// settling on 0 dismisses the sheet. Centred on a wide window it keeps its opening height and does not drag.
Item {
    id: panel

    property real availableHeight: 600
    property real opening: 0.5
    property real minimum: 0
    property real maximum: 0.9
    property var snaps: [0, 0.5, 0.9]
    property real extent: opening
    property int presentation: SheetPresentation.Bottom
    readonly property bool centered: presentation === SheetPresentation.Centered
    readonly property alias dragging: grip.pressed
    default property alias content: body.data
    property alias header: head.data

    function settle() {
        let best = snaps[0]
        for (const s of snaps)
            if (Math.abs(s - extent) < Math.abs(best - extent))
                best = s
        extent = best
        if (best === 0)
            ModalSheets.close(panel, undefined)
    }
    function dragBy(dy, startExtent) {
        extent = Math.max(minimum, Math.min(maximum, startExtent - dy / Math.max(1, availableHeight)))
    }

    implicitWidth: 560
    implicitHeight: availableHeight * (centered ? opening : extent)
    Behavior on extent { enabled: !grip.pressed; NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
    onParentChanged: presentation = SheetPresentation.of(panel)
    Component.onCompleted: presentation = SheetPresentation.of(panel)

    Rectangle {
        anchors.fill: parent
        radius: 24
        color: AppTheme.components.sheetBackground
        Rectangle {
            visible: !panel.centered
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
    }

    Column {
        id: top
        width: parent.width
        SheetGrip {
            anchors.horizontalCenter: parent.horizontalCenter
            Item {
                width: 56
                height: 24
                Rectangle {
                    anchors.centerIn: parent
                    width: 40
                    height: 4
                    radius: 2
                    color: AppTheme.components.sheetHandle
                }
                MouseArea {
                    id: grip
                    objectName: "pickerGrip"
                    anchors.fill: parent
                    anchors.margins: -10
                    cursorShape: Qt.SizeVerCursor
                    property real startY: 0
                    property real startExtent: 0
                    onPressed: mouse => { startY = mapToItem(null, 0, mouse.y).y; startExtent = panel.extent }
                    onPositionChanged: mouse => panel.dragBy(mapToItem(null, 0, mouse.y).y - startY, startExtent)
                    onReleased: panel.settle()
                }
            }
        }
        Item { width: 1; height: panel.centered ? 16 : 0 }
        Item {
            id: head
            x: 20
            width: parent.width - 40
            height: childrenRect.height
        }
    }
    Item {
        id: body
        anchors.top: top.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        clip: true
    }
}
