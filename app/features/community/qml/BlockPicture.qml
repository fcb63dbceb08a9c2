import QtQuick
import QtQuick.Window
import Corvella.Theme
import Corvella.Widgets
import Corvella.NetworkImages

// One picture of an image block: fetched only from an address MediaAddress allows, through the image cache,
// covering its box. With a known size the box keeps that ratio; without one it takes the picture's own
// proportions once loaded (a 16:9 placeholder until then). It fades in over 150 ms; one that cannot load
// is a tinted box of 120 with a broken-picture mark.
Item {
    id: picture

    property var picture: ({})
    // Inside a strip the box is given; alone it is sized here.
    property bool boxed: false
    signal tapped()

    readonly property bool failed: image.status === Image.Error || (String(picture.picture.url || "") !== "" && String(image.source) === "")
    readonly property real naturalRatio: image.implicitHeight > 0 ? image.implicitWidth / image.implicitHeight : 16 / 9

    implicitHeight: boxed ? height
                    : failed ? 120
                    : picture.picture.sized ? width / picture.picture.ratio
                    : image.status === Image.Ready ? width / naturalRatio : width * 9 / 16
    Accessible.role: Accessible.Graphic
    Accessible.name: picture.picture.alt || ""

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: AppTheme.community.placeholder
        visible: image.status !== Image.Ready || picture.failed
        TintedIcon {
            anchors.centerIn: parent
            visible: picture.failed
            width: 28
            height: 28
            source: Qt.resolvedUrl("icons/broken-image.svg")
            color: AppTheme.community.muted
        }
    }
    Image {
        id: image
        objectName: "blockPicture"
        anchors.fill: parent
        source: MediaAddress.checked(picture.picture.url || "")
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        cache: true
        sourceSize.width: Math.ceil(picture.width * Screen.devicePixelRatio)
        opacity: status === Image.Ready ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 150 } }
    }
    TapHandler {
        cursorShape: Qt.PointingHandCursor
        onTapped: picture.tapped()
    }
}
