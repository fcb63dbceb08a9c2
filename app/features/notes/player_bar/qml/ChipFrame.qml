import QtQuick
import Corvella.NotePlayerBar
import Corvella.Theme

// A 44 px pill with a tinted surface around a chip's content.
Rectangle {
    id: root

    default property alias content: holder.data

    implicitHeight: 44
    implicitWidth: holder.childrenRect.width + 4
    radius: height / 2
    clip: true
    color: PlayerBarTexts.speedHighlight(AppTheme.dark)

    Item {
        id: holder
        anchors.fill: parent
        anchors.margins: 2
    }
}
