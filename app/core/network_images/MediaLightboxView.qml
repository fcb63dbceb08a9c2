import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Corvella.L10n
import Corvella.NetworkImages

// The full-screen image viewer over a dark barrier: one page per image, zoom by pinch or double click, a
// click closing it unless zoomed, the counter and the caption.
Popup {
    id: root

    property alias urls: lightboxState.urls
    property alias captions: lightboxState.captions
    property alias initialIndex: lightboxState.initialIndex
    readonly property alias state: lightboxState

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    dim: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: Item {}
    Overlay.modal: Rectangle {
        color: MediaViewerLook.barrier
    }
    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 200 }
    }

    MediaLightboxState {
        id: lightboxState
    }

    contentItem: Item {
        objectName: "lightboxContent"

        ListView {
            id: pager
            objectName: "lightboxPager"
            clip: true
            anchors.fill: parent
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            highlightMoveDuration: 250
            boundsBehavior: Flickable.StopAtBounds
            interactive: !lightboxState.zoomed
            model: lightboxState.urls
            currentIndex: lightboxState.currentIndex
            Component.onCompleted: positionViewAtIndex(lightboxState.currentIndex, ListView.Beginning)
            onCurrentIndexChanged: lightboxState.currentIndex = currentIndex

            delegate: MediaLightboxPage {
                required property string modelData
                required property int index
                width: pager.width
                height: pager.height
                url: modelData
                page: index
                lightbox: lightboxState
                onCloseRequested: root.close()
            }
        }

        Item {
            id: topRow
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: 48

            MediaCloseButton {
                objectName: "lightboxClose"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                tooltip: L10n.text("Close", "ပိတ်မယ်", "media viewer")
                onClicked: root.close()
            }
            Text {
                objectName: "lightboxCounter"
                anchors.centerIn: parent
                visible: text !== ""
                text: lightboxState.counterText
                color: MediaViewerLook.dimText
                font.pixelSize: 13
            }
        }

        Text {
            objectName: "lightboxCaption"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            leftPadding: 20
            rightPadding: 20
            bottomPadding: 20
            visible: text !== ""
            text: lightboxState.caption
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: MediaViewerLook.dimText
            font.pixelSize: 13
        }
    }
}
