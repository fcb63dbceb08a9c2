import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.NetworkImages
import Corvella.Chat

// An answer's images over a nearly black backdrop that closes it: the close button and "i / n" from two
// images, one page per image (swiped or paged by the arrow keys, zoomed between half and three times by a
// pinch or Ctrl and the wheel), and under it the image's title, its site and a "Source" chip for its page.
Popup {
    id: root

    property var images: []
    property int currentIndex: 0
    readonly property var shown: images.length > 0 ? images[currentIndex] : ({})
    readonly property string domain: ChatViews.imageDomain(shown.pageUrl || "", shown.source || "")

    objectName: "imageLightbox"
    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    dim: true
    padding: 0
    focus: true
    closePolicy: Popup.CloseOnEscape
    background: Item {}
    Overlay.modal: Rectangle { color: MediaViewerLook.barrier }
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 200 } }

    contentItem: Item {
        focus: true
        Keys.onLeftPressed: pager.decrementCurrentIndex()
        Keys.onRightPressed: pager.incrementCurrentIndex()

        // The backdrop: a tap on it, around the image and the texts, closes the lightbox.
        MouseArea {
            objectName: "imageLightboxBackdrop"
            anchors.fill: parent
            onClicked: root.close()
        }

        ListView {
            id: pager
            objectName: "imageLightboxPager"
            anchors.top: topRow.bottom
            anchors.bottom: details.top
            anchors.bottomMargin: 8
            width: parent.width
            clip: true
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            highlightMoveDuration: 250
            boundsBehavior: Flickable.StopAtBounds
            model: root.images
            currentIndex: root.currentIndex
            Component.onCompleted: positionViewAtIndex(root.currentIndex, ListView.Beginning)
            onCurrentIndexChanged: root.currentIndex = currentIndex

            delegate: Item {
                id: page
                required property var modelData
                width: pager.width
                height: pager.height
                property real zoom: 1

                MouseArea {
                    anchors.fill: parent
                    onClicked: root.close()
                }
                NetworkImage {
                    id: picture
                    anchors.centerIn: parent
                    width: parent.width - 32
                    height: parent.height
                    scale: page.zoom
                    fillMode: Image.PreserveAspectFit
                    source: page.modelData && page.modelData.imageUrl ? page.modelData.imageUrl : ""
                    // Taps on the picture itself do not reach the backdrop.
                    MouseArea { anchors.fill: parent }
                }
                PinchHandler {
                    target: null
                    property real startZoom: 1
                    onActiveChanged: if (active) startZoom = page.zoom
                    onActiveScaleChanged: page.zoom = ChatViews.clampZoom(startZoom * activeScale)
                }
                WheelHandler {
                    acceptedModifiers: Qt.ControlModifier
                    target: null
                    onWheel: event => page.zoom = ChatViews.clampZoom(page.zoom * (event.angleDelta.y > 0 ? 1.1 : 1 / 1.1))
                }
            }
        }

        Item {
            id: topRow
            width: parent.width
            height: 52
            MediaCloseButton {
                objectName: "imageLightboxClose"
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                tooltip: L10n.text("Close", "ပိတ်မယ်", "media viewer")
                onClicked: root.close()
            }
            Text {
                objectName: "imageLightboxCounter"
                anchors.centerIn: parent
                visible: text !== ""
                text: ChatViews.lightboxCounter(root.currentIndex, root.images.length)
                color: ChatLook.lightboxText
                font.pixelSize: Math.round(14 * AppTheme.textScale)
            }
        }

        Column {
            id: details
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 20
            x: 24
            width: parent.width - 48
            spacing: 6
            Text {
                objectName: "imageLightboxTitle"
                width: parent.width
                visible: text !== ""
                text: root.shown.title || ""
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: ChatLook.lightboxText
                font.pixelSize: Math.round(14 * AppTheme.textScale)
            }
            Text {
                objectName: "imageLightboxDomain"
                width: parent.width
                visible: text !== ""
                text: root.domain
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                color: ChatLook.lightboxMuted
                font.pixelSize: Math.round(12 * AppTheme.textScale)
            }
            PillTapTarget {
                objectName: "imageLightboxSource"
                anchors.horizontalCenter: parent.horizontalCenter
                accessibleLabel: L10n.text("Source", "အရင်းအမြစ်")
                tapAction: () => ChatLinkOpener.open(root.shown.pageUrl || "")
                Rectangle {
                    implicitWidth: sourceRow.implicitWidth + 24
                    implicitHeight: 32
                    width: implicitWidth
                    height: implicitHeight
                    radius: 16
                    color: ChatLook.lightboxChip
                    Row {
                        id: sourceRow
                        anchors.centerIn: parent
                        spacing: 6
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: L10n.text("Source", "အရင်းအမြစ်")
                            color: ChatLook.lightboxText
                            font.pixelSize: Math.round(13 * AppTheme.textScale)
                        }
                        TintedIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 14
                            height: 14
                            sourceSize: Qt.size(14, 14)
                            source: Qt.resolvedUrl("icons/open-in-new.svg")
                            color: ChatLook.lightboxText
                        }
                    }
                }
            }
        }
    }
}
