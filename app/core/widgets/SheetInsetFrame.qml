import QtQuick
import Corvella.Widgets
import Corvella.Theme

// The floating inset card that frames bottom sheets. With showHandle, a strip 22 high with the handle stands
// above the content, which takes the rest of the height. The content gets the popup look and knows it sits
// in an inset frame.
Item {
    id: root

    default property alias content: body.data
    property color backgroundColor: "transparent"
    property bool showHandle: false
    readonly property bool corvellaSheetInset: true
    readonly property Item contentArea: body

    implicitWidth: body.childrenRect.width
    implicitHeight: (showHandle ? 22 : 0) + body.implicitHeight

    InsetCard {
        anchors.fill: parent
        backgroundColor: root.backgroundColor
    }
    Item {
        anchors.fill: parent
        clip: true

        SheetHandle {
            id: handle
            visible: root.showHandle
            width: parent.width
            height: root.showHandle ? 22 : 0
        }
        PopupTheme {
            id: body
            anchors.top: handle.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            implicitHeight: childrenRect.height
        }
    }
}
