import QtQuick
import Corvella.NoteTopics
import Corvella.Notes
import Corvella.Theme
import Corvella.Widgets

// One topic: a bordered pill with the topic, ending in a check mark once it was asked about, else an arrow.
// A tap asks the note's assistant about it.
PillTapTarget {
    id: target

    property string topic: ""
    property string question: ""
    property bool asked: false
    property real chipWidth: 0
    property font textFont
    signal ask()

    objectName: "topicChip"
    accessibleLabel: question
    tapAction: () => target.ask()

    Rectangle {
        implicitWidth: target.chipWidth
        implicitHeight: label.implicitHeight + 10
        radius: height / 2
        color: "transparent"
        border.width: 1
        border.color: AppTheme.components.divider

        Row {
            anchors.fill: parent
            anchors.leftMargin: 11
            anchors.rightMargin: 11
            spacing: 4
            Text {
                id: label
                objectName: "topicLabel"
                width: Math.max(0, parent.width - 16)
                anchors.verticalCenter: parent.verticalCenter
                text: target.topic
                textFormat: Text.PlainText
                font: target.textFont
                color: AppTheme.colors.textPrimary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            NoteGlyph {
                objectName: target.asked ? "askedMark" : "askArrow"
                anchors.verticalCenter: parent.verticalCenter
                name: target.asked ? "qrc:/qt/qml/Corvella/NoteCreate/icons/check.svg" : "qrc:/qt/qml/Corvella/NoteTopics/icons/north-east.svg"
                size: 12
                color: AppTheme.colors.primary
            }
        }
    }
}
