import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Referral

// The balance card in its loading, error and value forms. The error itself is never shown: the money is safe
// on the server's side, and "Retry" loads it again.
Rectangle {
    id: hero

    property var balance: ({})
    // "loading", "error" or "value".
    property string phase: "loading"
    property var retryAction: null

    width: parent ? parent.width : implicitWidth
    implicitHeight: column.implicitHeight + 40
    radius: 22
    gradient: Gradient {
        orientation: Gradient.Vertical
        GradientStop { position: 0; color: RewardsLook.heroTop() }
        GradientStop { position: 1; color: RewardsLook.heroBottom() }
    }

    Column {
        id: column
        x: 20
        y: 20
        width: hero.width - 40
        spacing: 8

        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: L10n.text("Your reward balance", "သင့် ဆုလာဘ် လက်ကျန်")
            font: AppTheme.font(14, Font.DemiBold)
            color: RewardsLook.heroText()
            opacity: 0.85
            lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
        }
        Rectangle {
            objectName: "balancePlaceholder"
            visible: hero.phase === "loading"
            width: 150
            height: 38
            radius: 8
            color: RewardsLook.heroText()
            opacity: 0.2
            Accessible.role: Accessible.StaticText
            Accessible.name: L10n.text("Your reward balance", "သင့် ဆုလာဘ် လက်ကျန်")
        }
        Text {
            objectName: "balanceAmount"
            visible: hero.phase !== "loading"
            text: hero.balance.amount || "—"
            font: AppTheme.font(34, Font.Bold)
            color: RewardsLook.heroText()
        }
        Text {
            objectName: "balanceHeld"
            visible: hero.phase === "value" && text !== ""
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: hero.balance.heldLine || ""
            font: AppTheme.font(13, Font.DemiBold)
            color: RewardsLook.heroText()
        }
        Text {
            objectName: "balanceExplanation"
            visible: hero.phase !== "loading"
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: hero.phase === "error"
                  ? L10n.text("We couldn't load your balance just now. Nothing has been lost — it is safe on our side.",
                              "လက်ရှိ လက်ကျန် ပမာဏကို ဖော်ပြပေးနိုင်ခြင်း မရှိသေးပါ။ သင့် အချက်အလက်များ ပျောက်ပျက်သွားခြင်း မရှိဘဲ စနစ်အတွင်း လုံခြုံစွာ ရှိနေပါသည်။")
                  : (hero.balance.explanation || "")
            font: AppTheme.font(13)
            color: RewardsLook.heroText()
            opacity: 0.9
            lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
        }
        PillButton {
            objectName: "balanceRetry"
            visible: hero.phase === "error"
            height: 40
            kind: PillStyle.Secondary
            text: L10n.text("Retry", "ထပ်ကြိုးစားမယ်", "rewards balance")
            pressAction: hero.retryAction
        }
    }
}
