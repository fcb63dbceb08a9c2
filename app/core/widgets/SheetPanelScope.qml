import QtQuick

// Sheet bodies hosted in a side panel of a screen: under this scope they drop their grips and use the
// centred layout.
Item {
    default property alias content: holder.data
    readonly property bool corvellaSheetCentered: true

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        anchors.fill: parent
    }
}
