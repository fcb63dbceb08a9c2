import QtQuick
import Corvella.Theme

// The banner's card: accent-tinted, with a round icon, a title over a body and, while expanded, a close mark.
Item {
    id: card
    property color accent: AppTheme.colors.warning
    // "check", "vpn_lock" or "cloud_off".
    property string icon: "cloud_off"
    property string title
    property string body
    property bool dismissible: false
    signal dismissRequested()

    implicitHeight: frame.height + 8 + 4

    readonly property color onSurface: AppTheme.colors.onSurface

    Accessible.role: Accessible.AlertMessage
    Accessible.name: card.title + ". " + card.body

    Rectangle {
        id: frame
        x: 12
        y: 8
        width: card.width - 24
        height: Math.max(iconDisc.height, texts.implicitHeight) + 20
        radius: 14
        color: Qt.rgba(card.accent.r, card.accent.g, card.accent.b, 0.10)
        border.width: 1
        border.color: Qt.rgba(card.accent.r, card.accent.g, card.accent.b, 0.35)

        Rectangle {
            id: iconDisc
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 32
            height: 32
            radius: 16
            color: Qt.rgba(card.accent.r, card.accent.g, card.accent.b, 0.16)
            // Stand-in marks until the app's icon set arrives. Set only while the card shows: the marks come
            // from a fallback font, which laying them out while hidden would load at start.
            Text {
                objectName: "bannerMark"
                anchors.centerIn: parent
                text: !card.visible ? ""
                    : card.icon === "check" ? "\u2713" : card.icon === "vpn_lock" ? "\u{1F512}" : "\u2601"
                color: card.accent
                font.pixelSize: 17
                font.bold: true
            }
        }

        Column {
            id: texts
            anchors.left: iconDisc.right
            anchors.leftMargin: 10
            anchors.right: closeMark.visible ? closeMark.left : parent.right
            anchors.rightMargin: closeMark.visible ? 4 : 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1
            Text {
                objectName: "bannerTitle"
                width: parent.width
                text: card.title
                wrapMode: Text.Wrap
                font: AppTheme.font(13.5, Font.Bold)
                color: card.onSurface
            }
            Text {
                objectName: "bannerBody"
                width: parent.width
                text: card.body
                wrapMode: Text.Wrap
                font: AppTheme.font(12)
                color: Qt.rgba(card.onSurface.r, card.onSurface.g, card.onSurface.b, 0.65)
            }
        }

        Item {
            id: closeMark
            objectName: "bannerClose"
            visible: card.dismissible
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 26
            height: 26
            Accessible.role: Accessible.Button
            Accessible.name: "×"
            Text {
                anchors.centerIn: parent
                text: "\u00D7"
                font.pixelSize: 18
                color: Qt.rgba(card.onSurface.r, card.onSurface.g, card.onSurface.b, 0.45)
            }
            TapHandler { onTapped: card.dismissRequested() }
        }
    }
}
