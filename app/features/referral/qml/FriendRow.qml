import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Referral

// One friend: the initial, the name, when they joined and how far they are, and at the right end a pill or
// "Remind".
Item {
    id: row

    property var friend: ({})
    property bool panelOpen: false
    signal remindPressed()

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(36, texts.implicitHeight) + 16

    Rectangle {
        id: initial
        y: 8
        width: 36
        height: 36
        radius: 10
        color: AppTheme.accentBg(RewardsLook.readableTeal(AppTheme.dark))
        Text {
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: row.friend.initial || "?"
            font: AppTheme.font(15, Font.Bold)
            color: RewardsLook.readableTeal(AppTheme.dark)
        }
    }
    Column {
        id: texts
        anchors.left: initial.right
        anchors.leftMargin: 12
        anchors.right: end.left
        anchors.rightMargin: 8
        y: 8
        spacing: 2
        Text {
            objectName: "friendName"
            width: parent.width
            elide: Text.ElideRight
            maximumLineCount: 1
            textFormat: Text.PlainText
            text: row.friend.shownName || ""
            font: AppTheme.font(15, Font.Bold)
            color: AppTheme.colors.textPrimary
        }
        Text {
            objectName: "friendDetail"
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: row.friend.detail || ""
            font: AppTheme.font(12)
            color: RewardsLook.muted(AppTheme.dark)
            lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
        }
    }
    Row {
        id: end
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        RewardsPill {
            visible: row.friend.end === "onItsWay"
            text: L10n.text("On its way", "ရောက်လာမယ်", "friend row")
            accent: RewardsLook.accent("amber")
        }
        RewardsPill {
            visible: row.friend.end === "reversed"
            text: L10n.text("Reversed", "ပြန်ရုပ်သိမ်းပြီ")
            accent: RewardsLook.accent("slate")
        }
        RewardsPill {
            visible: row.friend.end === "earned"
            text: L10n.text("Earned", "ရပြီ")
            accent: RewardsLook.accent("teal")
        }
        RewardsPill {
            visible: row.friend.end === "earned" && row.friend.subscribed === true
            text: L10n.text("Subscribed", "ဝယ်ထားပြီ")
            accent: RewardsLook.accent("green")
        }
        PillButton {
            objectName: "remindButton"
            visible: row.friend.end === "remind"
            height: 34
            kind: PillStyle.Outline
            iconSource: Qt.resolvedUrl("icons/send.svg")
            tintIcon: true
            text: L10n.text("Remind", "သတိပေးမယ်")
            pressAction: () => row.remindPressed()
        }
    }
}
