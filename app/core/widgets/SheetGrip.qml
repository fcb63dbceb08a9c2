import QtQuick
import Corvella.Widgets

// Guards a sheet's drag handle: the handle shows in the bottom presentation and takes no space in the
// centred one (form sheet, popover, side panel).
Item {
    id: root

    default property alias handle: holder.data
    property int presentation: SheetPresentation.Bottom
    readonly property bool shown: presentation === SheetPresentation.Bottom

    function update() { presentation = SheetPresentation.of(root) }

    visible: shown
    implicitWidth: shown ? holder.childrenRect.width : 0
    implicitHeight: shown ? holder.childrenRect.height : 0
    onParentChanged: update()
    Component.onCompleted: update()

    Item {
        id: holder
        anchors.fill: parent
    }
}
