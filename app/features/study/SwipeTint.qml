import QtQuick
import Corvella.L10n
import Corvella.Study

// What a dragged card will count as: green "I knew it" to the right, amber "Still learning" to the left,
// stronger as the card nears the 90 px that sorts it. It takes no touches.
Item {
    id: root
    objectName: "study-swipe-tint"

    property real dragX: 0
    property real radius: 20
    readonly property bool knew: dragX > 0
    readonly property real strength: Math.min(1, Math.abs(dragX) / 90)
    readonly property color colour: knew ? StudyLook.knewColour : StudyLook.learningColour

    enabled: false

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: Qt.rgba(root.colour.r, root.colour.g, root.colour.b, 0.14 * root.strength)
        border.width: 2
        border.color: Qt.rgba(root.colour.r, root.colour.g, root.colour.b, root.strength)
    }
    Rectangle {
        objectName: "study-swipe-label"
        x: root.knew ? 16 : root.width - width - 16
        y: 16
        width: label.implicitWidth + 24
        height: label.implicitHeight + 10
        radius: height / 2
        color: root.colour
        opacity: root.strength

        Text {
            id: label
            anchors.centerIn: parent
            text: root.knew ? L10n.text("I knew it", "သိပြီးသား") : L10n.text("Still learning", "လေ့လာဆဲ")
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: Font.Bold
            lineHeightMode: Text.ProportionalHeight
            lineHeight: L10n.lineHeight(LineSpacing.PillLabel, text)
            color: "white"
        }
    }
}
