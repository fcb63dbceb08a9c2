import QtQuick
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.NetworkImages
import Corvella.Widgets
import Corvella.Chat

// One image of an answer's grid: the thumbnail cropped to fill the tile, its title along the bottom over a
// shade; a broken-image mark on a light tile when the thumbnail does not load.
T.AbstractButton {
    id: root

    property var image: ({})
    property int tileIndex: 0

    signal tapped(int index)

    Accessible.role: Accessible.Button
    Accessible.name: image && image.title ? image.title : ""
    onClicked: root.tapped(root.tileIndex)
    background: null

    contentItem: Item {
        clip: true
        NetworkImage {
            id: thumbnail
            anchors.fill: parent
            source: root.image && root.image.thumbnailUrl ? root.image.thumbnailUrl : ""
        }
        // An image without a thumbnail looks like one whose thumbnail did not load.
        Rectangle {
            anchors.fill: parent
            visible: thumbnail.source.toString() === ""
            color: NetworkImageLook.failedFill
            TintedIcon {
                anchors.centerIn: parent
                width: Math.min(28, parent.width / 2)
                height: width
                sourceSize: Qt.size(width, height)
                source: Qt.resolvedUrl("icons/broken-image.svg")
                color: ChatLook.brokenImageMark
            }
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: title.implicitHeight + 10
            visible: title.text !== ""
            gradient: Gradient {
                GradientStop { position: 0; color: ChatLook.tileShadeTop }
                GradientStop { position: 1; color: ChatLook.tileShadeBottom }
            }
        }
        Text {
            id: title
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 5
            text: root.image && root.image.title ? root.image.title : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: ChatLook.tileTitle
            font.pixelSize: Math.round(11 * AppTheme.textScale)
        }
    }
}
