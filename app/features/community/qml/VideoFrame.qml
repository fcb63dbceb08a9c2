import QtQuick
import QtQuick.Window
import Qt5Compat.GraphicalEffects
import Corvella.Theme
import Corvella.NetworkImages

// The frame of a video card or clip, centred and at most 60 % of the window high: a portrait video stands
// in a 4:5 card over its still blurred (sigma 24) at 55 %, any other fills a card of its own proportions.
// Without a still, while it loads or when it fails, the dark fill shows. `content` is the box of the video.
Item {
    id: frame

    property string poster: ""
    property real aspect: 16 / 9
    property bool portrait: aspect < 1
    // The blurred backdrop needs little detail: a clip decodes it 160 wide.
    property int backdropWidth: 0
    default property alias content: videoBox.data
    readonly property alias videoBox: videoBox

    readonly property real cardAspect: portrait ? 4 / 5 : aspect
    readonly property real maxHeight: (Window.window ? Window.window.height : 800) * 0.6
    readonly property real cardHeight: Math.min(width / cardAspect, maxHeight)

    implicitHeight: cardHeight

    Rectangle {
        id: card
        anchors.horizontalCenter: parent.horizontalCenter
        height: frame.cardHeight
        width: height * frame.cardAspect
        radius: 14
        color: AppTheme.community.mediaFill
        clip: true

        Image {
            id: backdropSource
            anchors.fill: parent
            visible: false
            source: frame.portrait ? MediaAddress.checked(frame.poster) : ""
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            sourceSize.width: frame.backdropWidth > 0 ? frame.backdropWidth : Math.ceil(card.width * Screen.devicePixelRatio)
        }
        GaussianBlur {
            anchors.fill: parent
            visible: frame.portrait && backdropSource.status === Image.Ready
            source: backdropSource
            radius: 48
            samples: 49
            deviation: 24
            opacity: 0.55
        }
        Item {
            id: videoBox
            anchors.centerIn: parent
            width: frame.portrait ? Math.min(parent.width, parent.height * frame.aspect) : parent.width
            height: frame.portrait ? width / frame.aspect : parent.height
            NetworkImage {
                anchors.fill: parent
                visible: frame.poster !== "" && ready
                source: frame.poster
            }
        }
    }
}
