import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Referral

// "How you earned it": the ledger in the record's order, each line with its icon, label, date and amount.
RewardsCard {
    id: card

    property var entries: []

    objectName: "ledgerCard"
    spacing: 0

    RewardsEyebrow {
        text: L10n.text("How you earned it", "ဘယ်လို ရခဲ့လဲ")
    }
    Item { width: 1; height: 8 }

    Repeater {
        model: card.entries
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
            Item {
                objectName: "ledgerRow" + index
                width: parent.width
                height: Math.max(32, lines.implicitHeight) + 16
                TintedIcon {
                    id: icon
                    anchors.verticalCenter: parent.verticalCenter
                    width: 22
                    height: 22
                    source: Qt.resolvedUrl(modelData.icon === "badge" ? "icons/price-tag.svg"
                                           : modelData.icon === "payments" ? "icons/cards.svg" : "icons/gift.svg")
                    color: modelData.muted ? RewardsLook.muted(AppTheme.dark) : RewardsLook.readableTeal(AppTheme.dark)
                }
                Column {
                    id: lines
                    anchors.left: icon.right
                    anchors.leftMargin: 12
                    anchors.right: amount.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: modelData.label
                        font: AppTheme.font(14, Font.DemiBold)
                        color: AppTheme.colors.textPrimary
                    }
                    Text {
                        width: parent.width
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: modelData.dateLine
                        font: AppTheme.font(12)
                        color: RewardsLook.muted(AppTheme.dark)
                    }
                }
                Text {
                    id: amount
                    objectName: "ledgerAmount"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData.amount
                    font: AppTheme.font(15, Font.Bold)
                    color: modelData.negative ? RewardsLook.muted(AppTheme.dark) : RewardsLook.readableTeal(AppTheme.dark)
                }
            }
        }
    }
}
