import QtQuick
import Corvella.Theme
import Corvella.Search
import Corvella.Notes

// A hit of the smart search whose note is not on this device: its title and what it says about the query.
Item {
    id: card

    property string title: ""
    property string detailText: ""
    property string query: ""

    signal opened()

    implicitHeight: content.implicitHeight + 28 + 10
    Accessible.role: Accessible.Button
    Accessible.name: title

    Rectangle {
        id: frame
        width: parent.width
        height: parent.height - 10
        radius: 14
        color: AppTheme.components.cardColor
        border.width: 1
        border.color: NoteCardLook.quietBorder(AppTheme.dark)
    }
    MouseArea {
        anchors.fill: frame
        cursorShape: Qt.PointingHandCursor
        onClicked: card.opened()
    }
    Column {
        id: content
        x: 14
        y: 14
        width: parent.width - 28
        spacing: 6

        Highlighted {
            width: parent.width
            source: card.title
            query: card.query
            font.weight: Font.DemiBold
        }
        Highlighted {
            visible: card.detailText !== ""
            width: parent.width
            source: card.detailText
            query: card.query
            caption: true
        }
    }
}
