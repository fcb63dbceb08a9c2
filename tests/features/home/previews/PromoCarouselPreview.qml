import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Home

// The announcement cards by look: the three variants without a picture, with a subtitle and an action pill,
// a picture that did not load, and the page dots of a strip of three. Texts follow the app language.
Rectangle {
    id: preview
    color: AppTheme.colors.pageBackground

    readonly property bool burmese: L10n.text("en", "my") === "my"
    readonly property real cardWidth: Math.min(preview.width - 40, 760)

    function banner(variant, extra) {
        return Object.assign({
            id: variant, variant: variant, hasLink: true, imageOnly: false, imageUrl: "",
            title: preview.burmese ? "အစည်းအဝေးကို မှတ်တမ်းတင်ပြီး အနှစ်ချုပ်ကို ရယူပါ" : "Record a meeting and get its summary",
            subtitle: preview.burmese ? "ပြောသူတိုင်းနဲ့ ဆုံးဖြတ်ချက်တိုင်းကို သိမ်းထားပေးတယ်" : "Every speaker named, every decision kept for later",
            ctaLabel: preview.burmese ? "စမ်းကြည့်မယ်" : "Try it"
        }, extra || {})
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.height + 40
        Column {
            id: column
            x: 20
            y: 20
            width: preview.cardWidth
            spacing: 12
            Item {
                width: parent.width
                height: Math.max(parent.width / 2.8, 150)
                PromoBannerCard { anchors.fill: parent; banner: preview.banner("accent") }
                PromoPageDots {
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: 8
                    count: 3
                    current: 1
                }
            }
            PromoBannerCard { width: parent.width; height: Math.max(parent.width / 2.8, 130); banner: preview.banner("info", { ctaLabel: "" }) }
            PromoBannerCard { width: parent.width; height: Math.max(parent.width / 2.8, 110); banner: preview.banner("success", { subtitle: "" }) }
            PromoBannerCard {
                width: parent.width
                height: Math.max(parent.width / 2.8, 150)
                banner: preview.banner("accent", { imageUrl: "https://127.0.0.1:1/banner.png" })
            }
        }
    }
}
