import QtQuick
import Corvella.Host

// What both call cards share: the app's icon beside a column of the title, the body and the card's own
// buttons (its `actions`, under the body).
Rectangle {
    id: frame

    property bool dark: true
    property alias title: titleText.text
    property alias body: bodyText.text
    // At least the card's own height; taller when its texts wrap further (Burmese does).
    property int minimumHeight: 120
    property alias actions: actionsColumn.data
    readonly property alias look: cardLook

    MeetingCardLook {
        id: cardLook
        dark: frame.dark
    }

    width: 360
    implicitWidth: 360
    implicitHeight: Math.max(minimumHeight, column.implicitHeight + 24)
    radius: 12
    color: cardLook.card
    border.color: cardLook.edge
    border.width: 1

    Image {
        id: icon
        x: 14
        y: 12
        width: 36
        height: 36
        sourceSize.width: 72
        sourceSize.height: 72
        source: "AppIcon.svg"
    }

    Column {
        id: column
        anchors.left: icon.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 14
        y: 12
        spacing: 4

        Text {
            id: titleText
            width: parent.width
            color: cardLook.title
            font.pixelSize: 14
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
        }

        Text {
            id: bodyText
            width: parent.width
            color: cardLook.secondary
            font.pixelSize: 12
            wrapMode: Text.Wrap
        }

        Column {
            id: actionsColumn
            width: parent.width
            topPadding: 6
            spacing: 6
        }
    }
}
