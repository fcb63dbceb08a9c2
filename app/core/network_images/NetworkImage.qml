import QtQuick
import QtQuick.Window
import Corvella.NetworkImages

// A picture from the network: fetched only from an address MediaAddress allows, through the app's image
// cache, decoded at the size it is shown (times the screen's pixel ratio), cropped to cover. One that does
// not load, or may not be fetched, shows the failed look.
Item {
    id: root

    property url source: ""
    property int fillMode: Image.PreserveAspectCrop
    readonly property bool failed: image.status === Image.Error || (root.source.toString() !== "" && image.source.toString() === "")
    readonly property bool ready: image.status === Image.Ready

    Image {
        id: image
        objectName: "networkImage"
        anchors.fill: parent
        source: MediaAddress.checked(root.source)
        fillMode: root.fillMode
        asynchronous: true
        cache: true
        sourceSize.width: Math.ceil(root.width * Screen.devicePixelRatio)
        sourceSize.height: Math.ceil(root.height * Screen.devicePixelRatio)
    }

    Rectangle {
        objectName: "networkImageFailed"
        anchors.fill: parent
        visible: root.failed
        color: NetworkImageLook.failedFill
        Image {
            anchors.centerIn: parent
            width: Math.min(28, parent.width / 2)
            height: width
            source: Qt.resolvedUrl("icons/broken-image.svg")
            sourceSize.width: width * Screen.devicePixelRatio
            sourceSize.height: height * Screen.devicePixelRatio
            opacity: 0.7
        }
    }
}
