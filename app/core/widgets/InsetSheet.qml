import QtQuick
import QtQuick.Controls
import Corvella.Widgets
import Corvella.Theme

// The action-menu body: its children padded (20 at the sides, 4 on top, 20 below) in a view that scrolls
// when the menu is long. Centred, it paints its own popup card under a blank strip of 20; at the bottom it
// shows the handle strip and, outside an inset frame, draws the inset card around itself.
Item {
    id: root

    default property alias content: column.data
    property int presentation: SheetPresentation.Bottom
    property bool insideFrame: false
    readonly property bool centered: presentation === SheetPresentation.Centered
    readonly property bool ownCard: !centered && !insideFrame

    function update() {
        presentation = SheetPresentation.of(root)
        insideFrame = SheetPresentation.insideInsetFrame(root)
    }
    onParentChanged: update()
    Component.onCompleted: update()

    implicitWidth: 360
    implicitHeight: (centered ? 20 : 22) + column.implicitHeight + 4 + 20

    Rectangle {
        objectName: "insetSheetCard"
        anchors.fill: parent
        visible: root.centered
        color: PopupLook.cardColor(AppTheme.dark)
    }
    InsetCard {
        objectName: "insetSheetOwnCard"
        anchors.fill: parent
        visible: root.ownCard
    }
    SheetHandle {
        id: handle
        visible: !root.centered
        width: parent.width
    }
    Flickable {
        anchors.fill: parent
        anchors.topMargin: root.centered ? 20 : 22
        contentHeight: column.implicitHeight + 4 + 20
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: column
            x: 20
            y: 4
            width: root.width - 40
            spacing: 0
        }
    }
}
