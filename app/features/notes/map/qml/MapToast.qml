import QtQuick
import Corvella.Theme
import Corvella.NoteMap

// A small plate with a short message over the map: light on the dark theme, dark on the light one.
Rectangle {
    id: toast

    default property alias content: row.data
    property string text: ""
    // Past this width the message wraps (a narrow window).
    property real maxTextWidth: Number.POSITIVE_INFINITY

    implicitWidth: row.implicitWidth + 28
    implicitHeight: row.implicitHeight + 16
    radius: 12
    color: NoteMapLook.toastFill(AppTheme.dark)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 10
        Text {
            visible: toast.text !== ""
            text: toast.text
            width: Math.min(implicitWidth, toast.maxTextWidth)
            wrapMode: Text.WordWrap
            font: AppTheme.font(13)
            color: NoteMapLook.toastText(AppTheme.dark)
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
