import QtQuick
import Corvella.Theme
import Corvella.Notes
import Corvella.Search

// The row that hands the typed words to the search by meaning.
Rectangle {
    id: row
    objectName: "byMeaningRow"

    property string label: ""
    readonly property color accent: NoteCardLook.teal(AppTheme.dark)

    signal tapped()

    implicitHeight: Math.max(52, text.implicitHeight + 20)
    color: area.containsMouse ? Qt.rgba(accent.r, accent.g, accent.b, 0.06) : "transparent"
    Accessible.role: Accessible.Button
    Accessible.name: label

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: row.tapped()
    }
    NoteGlyph {
        id: glyph
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        size: 18
        name: Qt.resolvedUrl("icons/search.svg")
        color: row.accent
    }
    Text {
        id: text
        anchors.left: glyph.right
        anchors.leftMargin: 14
        anchors.right: arrow.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: row.label
        textFormat: Text.PlainText
        font.pixelSize: 15
        font.weight: Font.DemiBold
        color: row.accent
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        maximumLineCount: 2
    }
    NoteGlyph {
        id: arrow
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        size: 18
        name: Qt.resolvedUrl("icons/arrow-forward.svg")
        color: row.accent
    }
}
