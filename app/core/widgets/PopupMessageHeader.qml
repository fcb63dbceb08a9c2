import QtQuick
import Corvella.Widgets
import Corvella.Theme

// The head of a popup message: an icon disc of 56, the title centred under it and, when there is one, the
// message centred below.
Column {
    id: root

    property string iconText: ""
    property url iconSource: ""
    // A one-colour line picture, painted in the tone (see IconDisc).
    property bool tintIcon: false
    property string title: ""
    property string message: ""
    property int tone: DialogStyle.Teal

    spacing: 0

    IconDisc {
        anchors.horizontalCenter: parent.horizontalCenter
        diameter: 56
        iconText: root.iconText
        iconSource: root.iconSource
        tintIcon: root.tintIcon
        tone: root.tone
    }
    Item { width: 1; height: 16 }
    PopupTextLine {
        objectName: "popupTitle"
        width: parent.width
        text: root.title
        textStyle: PopupText.title(root.title)
        horizontalAlignment: Text.AlignHCenter
        Accessible.role: Accessible.Heading
    }
    Item { width: 1; height: 8; visible: root.message !== "" }
    PopupTextLine {
        objectName: "popupMessage"
        visible: root.message !== ""
        width: parent.width
        text: root.message
        textStyle: PopupText.body(root.message)
        horizontalAlignment: Text.AlignHCenter
    }
}
