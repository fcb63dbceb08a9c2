import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Referral

// "Share your invite": the code with its copy buttons, the four channels and what a friend receives. Every
// action waits for a code.
RewardsCard {
    id: card

    property var invite: ({})
    property InviteActions actions: null
    readonly property bool ready: invite.enabled === true && actions !== null
    // In a narrow card the link button takes a line of its own, so the code stays readable.
    readonly property bool stacked: width < 440

    objectName: "shareCard"

    RewardsEyebrow {
        text: L10n.text("Share your invite", "ဖိတ်ခေါ်စာ မျှဝေမယ်")
    }

    Item {
        width: parent.width
        height: card.stacked ? 104 : 48
        Rectangle {
            anchors.left: parent.left
            anchors.right: copyCode.left
            anchors.rightMargin: 8
            height: 48
            radius: 12
            color: AppTheme.components.fieldFill
            border.width: 1
            border.color: AppTheme.components.fieldBorder
            TextEdit {
                objectName: "inviteCode"
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                verticalAlignment: TextEdit.AlignVCenter
                readOnly: true
                selectByMouse: true
                textFormat: TextEdit.PlainText
                text: card.invite.code || ""
                font.family: "monospace"
                font.pixelSize: 18
                font.bold: true
                font.letterSpacing: 2.5
                color: AppTheme.colors.textPrimary
                clip: true
            }
        }
        AppBarIcon {
            id: copyCode
            objectName: "copyCode"
            anchors.right: card.stacked ? parent.right : copyLink.left
            anchors.rightMargin: card.stacked ? 0 : 8
            width: 48
            height: 48
            color: AppTheme.colors.onPrimary
            iconSource: Qt.resolvedUrl("icons/copy.svg")
            tooltip: L10n.text("Copy code", "ကုဒ် ကူးမယ်")
            enabled: card.ready
            opacity: enabled ? 1 : 0.45
            tapAction: card.ready ? () => card.actions.copyCode(card, card.invite.code) : null
            Rectangle {
                z: -1
                anchors.fill: parent
                radius: 12
                color: AppTheme.colors.primary
            }
        }
        PillButton {
            id: copyLink
            objectName: "copyLink"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            width: card.stacked ? parent.width : implicitWidth
            height: 48
            kind: PillStyle.Outline
            iconSource: Qt.resolvedUrl("icons/link.svg")
            tintIcon: true
            text: L10n.text("Copy link", "လင့်ခ် ကူးမယ်")
            pressAction: card.ready ? () => card.actions.copyLink(card, card.invite.link) : null
        }
    }

    Row {
        id: channels
        objectName: "shareChannels"
        width: parent.width
        spacing: 8
        readonly property real tileWidth: (width - 3 * spacing) / 4
        Repeater {
            model: [
                { id: "viber", label: "Viber" },
                { id: "messenger", label: "Messenger" },
                { id: "telegram", label: "Telegram" },
                { id: "system", label: L10n.text("More", "အခြား", "invite channels") }
            ]
            delegate: ChannelButton {
                required property var modelData
                objectName: "channel_" + modelData.id
                width: channels.tileWidth
                label: modelData.label
                brand: RewardsLook.brand(modelData.id)
                iconSource: Qt.resolvedUrl("icons/share.svg")
                tapAction: card.ready ? (tile) => card.actions.share(tile, modelData.id, card.invite.text, card.invite.link) : null
            }
        }
    }

    Rectangle {
        width: parent.width
        height: preview.implicitHeight + 24
        radius: 12
        color: AppTheme.components.calloutBackground
        Column {
            id: preview
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 6
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                text: L10n.text("What your friend receives", "သူငယ်ချင်း ရမယ့် စာ")
                font: AppTheme.font(12, Font.Bold)
                color: RewardsLook.muted(AppTheme.dark)
            }
            Text {
                objectName: "shareText"
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: card.invite.text || ""
                font: AppTheme.font(13)
                color: AppTheme.colors.textPrimary
                lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
            }
        }
    }
}
