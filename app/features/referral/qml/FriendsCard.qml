import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Referral

// "Friends you invited": one row per friend; "Remind" opens that friend's panel under the row and closes any
// other. A panel shows only while its friend still has notes to save.
RewardsCard {
    id: card

    property var friends: []
    property string link: ""
    property InviteActions actions: null
    property RewardsPageModel model: null
    // The row whose panel is open, or -1.
    property int openIndex: -1

    objectName: "friendsCard"
    spacing: 0

    RewardsEyebrow {
        text: L10n.text("Friends you invited", "သင် ဖိတ်ထားတဲ့ သူငယ်ချင်းများ")
        Text {
            objectName: "friendsCount"
            text: String(card.friends.length)
            font: AppTheme.font(13, Font.Bold)
            color: RewardsLook.readableTeal(AppTheme.dark)
        }
    }
    Item { width: 1; height: 8 }

    Column {
        objectName: "friendsEmpty"
        visible: card.friends.length === 0
        width: parent.width
        spacing: 6
        topPadding: 8
        TintedIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 32
            height: 32
            source: Qt.resolvedUrl("icons/users.svg")
            color: RewardsLook.muted(AppTheme.dark)
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: L10n.text("Nobody yet", "မရှိသေးပါ", "invited friends")
            font: AppTheme.font(15, Font.Bold)
            color: AppTheme.colors.textPrimary
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: L10n.text("Send your link to a group rather than one person. Almost every referral we have recorded came from a group message.",
                            "လင့်ခ်ကို တစ်ယောက်ချင်းထက် group ထဲ ပို့ကြည့်ပါ။ ဖိတ်ခေါ်မှု အများစုက group message တွေကနေ လာတာပါ။")
            font: AppTheme.font(13)
            color: RewardsLook.muted(AppTheme.dark)
            lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
        }
    }

    Repeater {
        model: card.friends
        delegate: Column {
            required property var modelData
            required property int index
            width: card.width - 32
            Rectangle {
                visible: index > 0
                width: parent.width
                height: 1
                color: AppTheme.components.divider
            }
            FriendRow {
                objectName: "friendRow" + index
                friend: modelData
                panelOpen: card.openIndex === index
                onRemindPressed: card.openIndex = card.openIndex === index ? -1 : index
            }
            Loader {
                width: parent.width
                active: card.openIndex === index && modelData.canRemind === true
                sourceComponent: RemindPanel {
                    name: modelData.name
                    link: card.link
                    actions: card.actions
                    model: card.model
                }
            }
            Item { width: 1; height: card.openIndex === index && modelData.canRemind === true ? 8 : 0 }
        }
    }
}
