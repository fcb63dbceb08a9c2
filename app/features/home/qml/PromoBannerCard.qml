import QtQuick
import Corvella.Home
import Corvella.NetworkImages
import Corvella.Widgets

// One announcement: its picture alone, its picture under a shade with the text on top, or a gradient by its
// variant with the text. The whole card opens the link when there is one; the action pill always does.
Item {
    id: root

    property var banner: ({})
    readonly property string imageUrl: banner.imageUrl || ""
    readonly property bool imageOnly: banner.imageOnly === true
    readonly property string subtitle: banner.subtitle || ""
    readonly property string ctaLabel: banner.ctaLabel || ""

    signal opened()

    objectName: "promoCard"
    Accessible.role: root.imageOnly ? Accessible.Graphic : Accessible.Button
    Accessible.name: banner.title || ""
    layer.enabled: true
    layer.effect: RoundedCornerMask {
        cornerRadius: 14
    }

    Rectangle {
        anchors.fill: parent
        visible: root.imageUrl === ""
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: PromoCarouselLook.gradientStart(root.banner.variant || "") }
            GradientStop { position: 1; color: PromoCarouselLook.gradientEnd(root.banner.variant || "") }
        }
    }

    NetworkImage {
        objectName: "promoImage"
        anchors.fill: parent
        visible: root.imageUrl !== ""
        source: root.imageUrl
    }

    Rectangle {
        anchors.fill: parent
        visible: root.imageUrl !== "" && !root.imageOnly
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: PromoCarouselLook.shadeStart }
            GradientStop { position: 1; color: PromoCarouselLook.shadeEnd }
        }
    }

    MouseArea {
        objectName: "promoCardTap"
        anchors.fill: parent
        enabled: root.banner.hasLink === true
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: root.opened()
    }

    Column {
        visible: !root.imageOnly
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        leftPadding: 16
        rightPadding: 16
        topPadding: 12
        bottomPadding: 12

        Text {
            objectName: "promoTitle"
            width: parent.width - 32
            text: root.banner.title || ""
            textFormat: Text.PlainText
            color: PromoCarouselLook.title
            font.pixelSize: 16
            font.weight: Font.ExtraBold
            lineHeightMode: Text.FixedHeight
            lineHeight: PromoCarouselLook.lineHeight(16, text)
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Item { width: 1; height: 2; visible: root.subtitle !== "" }
        Text {
            objectName: "promoSubtitle"
            visible: root.subtitle !== ""
            width: parent.width - 32
            text: root.subtitle
            textFormat: Text.PlainText
            color: PromoCarouselLook.subtitle
            font.pixelSize: 13
            lineHeightMode: Text.FixedHeight
            lineHeight: PromoCarouselLook.lineHeight(13, text)
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Item { width: 1; height: 8; visible: root.ctaLabel !== "" }
        Rectangle {
            objectName: "promoAction"
            visible: root.ctaLabel !== ""
            width: Math.min(actionLabel.implicitWidth + 28, parent.width - 32)
            height: actionLabel.implicitHeight + 16
            radius: 20
            color: PromoCarouselLook.actionPill
            Text {
                id: actionLabel
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 28)
                text: root.ctaLabel
                textFormat: Text.PlainText
                color: PromoCarouselLook.title
                font.pixelSize: 13
                font.weight: Font.Bold
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            MouseArea {
                objectName: "promoActionTap"
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.opened()
            }
        }
    }
}
