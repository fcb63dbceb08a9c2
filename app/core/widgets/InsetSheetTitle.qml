import QtQuick
import Corvella.Widgets

// The title of an action menu, a heading, with its message 4 below; both start-aligned.
Column {
    id: root

    property string title: ""
    property string message: ""

    width: parent ? parent.width : implicitWidth
    spacing: 4

    PopupTextLine {
        width: parent.width
        text: root.title
        textStyle: PopupText.title(root.title)
        Accessible.role: Accessible.Heading
    }
    PopupTextLine {
        width: parent.width
        visible: root.message !== ""
        text: root.message
        textStyle: PopupText.body(root.message)
    }
}
