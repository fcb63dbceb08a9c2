import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Referral

// "Use your balance": the cash exit with its form, the last outcome of a request and the history of cash-outs.
RewardsCard {
    id: card

    property var exits: ({})
    // The form's state lives with the card, so that an outcome reaches a card that is still shown.
    readonly property alias formState: formState
    property bool formOpen: false
    // The last outcome {ok, message}, or null.
    property var announcement: null

    objectName: "exitsCard"

    function cashDone(message, ok) {
        if (ok)
            card.formOpen = false
        card.announce(message, ok)
    }
    function announce(message, ok) {
        card.announcement = { ok: ok, message: message }
        formState.announce(card, message, ok)
    }

    CashoutFormState {
        id: formState
        onDone: (message, ok) => card.cashDone(message, ok)
    }

    Text {
        width: parent.width
        wrapMode: Text.Wrap
        text: L10n.text("Use your balance", "လက်ကျန်ကို သုံးမယ်")
        font: AppTheme.font(16, Font.Bold)
        color: AppTheme.colors.textPrimary
        lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
    }

    // The cash exit.
    Rectangle {
        objectName: "cashExit"
        visible: card.exits.cashShown === true
        width: parent.width
        height: visible ? exitColumn.implicitHeight + 24 : 0
        radius: 14
        color: "transparent"
        border.width: 1
        border.color: AppTheme.components.cardBorder

        Column {
            id: exitColumn
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 10

            Item {
                width: parent.width
                height: Math.max(38, titles.implicitHeight, values.implicitHeight)
                Rectangle {
                    id: iconBox
                    width: 38
                    height: 38
                    radius: 10
                    color: AppTheme.accentBg(RewardsLook.readableTeal(AppTheme.dark))
                    TintedIcon {
                        anchors.centerIn: parent
                        width: 20
                        height: 20
                        source: Qt.resolvedUrl("icons/cards.svg")
                        color: RewardsLook.readableTeal(AppTheme.dark)
                    }
                }
                Column {
                    id: titles
                    anchors.left: iconBox.right
                    anchors.leftMargin: 12
                    anchors.right: values.left
                    anchors.rightMargin: 8
                    spacing: 2
                    Text {
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: L10n.text("Cash to KBZPay or AYA Pay", "KBZPay သို့မဟုတ် AYA Pay ကို ငွေသား")
                        font: AppTheme.font(15, Font.Bold)
                        color: AppTheme.colors.textPrimary
                    }
                    Text {
                        objectName: "cashSubtitle"
                        width: parent.width
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: card.exits.subtitle || ""
                        font: AppTheme.font(13)
                        color: RewardsLook.muted(AppTheme.dark)
                        lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
                    }
                }
                Column {
                    id: values
                    anchors.right: parent.right
                    Text {
                        objectName: "cashValue"
                        anchors.right: parent.right
                        text: card.exits.value || ""
                        font: AppTheme.font(15, Font.Bold)
                        color: RewardsLook.readableTeal(AppTheme.dark)
                    }
                    Text {
                        anchors.right: parent.right
                        visible: text !== ""
                        text: card.exits.unit || ""
                        font: AppTheme.font(12)
                        color: RewardsLook.muted(AppTheme.dark)
                    }
                }
            }
            Text {
                objectName: "cashRelease"
                visible: text !== ""
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: card.exits.releaseLine || ""
                font: AppTheme.font(12)
                color: RewardsLook.muted(AppTheme.dark)
                lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
            }
            PillButton {
                objectName: "withdrawCash"
                visible: card.exits.allowed === true && !card.formOpen
                width: parent.width
                height: 44
                text: L10n.text("Withdraw cash", "ငွေသား ထုတ်မယ်")
                pressAction: () => {
                    card.announcement = null
                    card.formOpen = true
                }
            }
            Loader {
                id: formLoader
                width: parent.width
                active: card.exits.allowed === true && card.formOpen
                // A form that went leaves no room behind.
                visible: active
                height: active && item ? item.implicitHeight : 0
                sourceComponent: CashoutForm {
                    width: formLoader.width
                    exits: card.exits
                    formState: card.formState
                    onCancelled: card.formOpen = false
                }
            }
        }
    }

    Text {
        objectName: "cashAnnouncement"
        visible: card.announcement !== null
        width: parent.width
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: card.announcement ? card.announcement.message : ""
        font: AppTheme.font(13, Font.Bold)
        color: card.announcement && card.announcement.ok ? RewardsLook.readableTeal(AppTheme.dark)
                                                         : RewardsLook.refusal(AppTheme.dark)
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
    }

    Column {
        objectName: "cashHistory"
        visible: card.exits.cashShown === true && (card.exits.history || []).length > 0
        width: parent.width
        spacing: 8
        RewardsEyebrow {
            text: L10n.text("Cash-outs", "ငွေထုတ်မှုများ")
        }
        Repeater {
            model: card.exits.history || []
            delegate: Item {
                required property var modelData
                width: parent.width
                height: Math.max(lines.implicitHeight, pill.implicitHeight)
                Column {
                    id: lines
                    anchors.left: parent.left
                    anchors.right: pill.left
                    anchors.rightMargin: 8
                    Text {
                        width: parent.width
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: modelData.line
                        font: AppTheme.font(14, Font.DemiBold)
                        color: AppTheme.colors.textPrimary
                    }
                    Text {
                        visible: text !== ""
                        width: parent.width
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: modelData.declinedLine
                        font: AppTheme.font(12)
                        color: RewardsLook.muted(AppTheme.dark)
                    }
                }
                RewardsPill {
                    id: pill
                    objectName: "cashoutPill"
                    anchors.right: parent.right
                    text: modelData.pillText
                    accent: RewardsLook.accent(modelData.pill === "declined" ? "slate"
                                               : modelData.pill === "sent" ? "green" : "amber")
                }
            }
        }
    }
}
