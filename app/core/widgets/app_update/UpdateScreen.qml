import QtQuick
import QtQuick.Controls
import Corvella.AppUpdate
import Corvella.L10n
import Corvella.Theme
import Corvella.Widgets

// The forced-update screen: the header, why this build must go, "Update now" and "Contact us". It has no close
// control; it goes when a later check no longer requires an update. Its two flags (the contact pane is open, the
// last attempt failed) live as long as the screen is in the window.
Rectangle {
    id: screen
    required property var model
    property bool contactOpen: false
    property bool updateFailed: false
    readonly property bool wide: width >= 700

    objectName: "updateScreen"
    color: AppTheme.colors.surface

    Connections {
        target: screen.model
        function onUpdateAnswered(started) {
            if (!started)
                screen.updateFailed = true
        }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, content.implicitHeight + content.y + 20)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { }

        Column {
            id: content
            objectName: "updateScreenContent"
            width: Math.min(screen.wide ? 460 : 520, scroller.width - 40)
            x: (scroller.width - width) / 2
            y: Math.max(screen.wide ? 28 : 12, (scroller.height - implicitHeight - 20) / 2)
            spacing: 0

            UpdateHero {
                objectName: "updateHero"
                width: parent.width
                height: screen.wide ? 170 : 230
                badge: UpdateBadge.Refresh
                dark: true
                cornerRadius: 24
                confetti: false
            }
            Item { width: 1; height: 20 }

            Loader {
                width: parent.width
                active: !screen.contactOpen
                visible: active
                sourceComponent: details
            }
            Loader {
                width: parent.width
                active: screen.contactOpen
                visible: active
                sourceComponent: UpdateContactPane {
                    component: screen.model.contactComponent
                    linkOpener: url => screen.model.openLink(url)
                    onClosed: screen.contactOpen = false
                }
            }
        }
    }

    Component {
        id: details

        Column {
            spacing: 0

            Text {
                objectName: "updateTitle"
                width: parent.width
                text: screen.model.serverTitle
                      || L10n.text("Time for a quick update", "အပ်ဒိတ် ခဏလေး လုပ်ပေးပါ")
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.family: AppTheme.headlineSmall.font.family
                font.pixelSize: AppTheme.headlineSmall.font.pixelSize
                font.weight: Font.ExtraBold
                lineHeight: L10n.lineHeight(LineSpacing.SheetHeading, text)
                lineHeightMode: Text.ProportionalHeight
                color: AppTheme.colors.textPrimary
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Item { width: 1; height: 8 }
            Text {
                objectName: "updateBody"
                width: parent.width
                text: screen.model.serverBody || L10n.text(
                          "We’ve made Corvella better, and this version needs an update to keep up. It takes about a minute, and your notes and recordings stay safe.",
                          "Corvella ကို ပိုကောင်းအောင် ပြင်ထားပါတယ်။ ဆက်သုံးဖို့ ဒီဗားရှင်းကို အပ်ဒိတ်လုပ်ပေးပါ။ တစ်မိနစ်လောက်ပဲ ကြာပြီး မှတ်စုနဲ့ အသံဖိုင်တွေ မပျောက်ပါဘူး။")
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font: AppTheme.bodyMedium.font
                lineHeight: L10n.hasMyanmar(text) ? L10n.lineHeight(LineSpacing.SheetSubtitle, text) : 1.5
                lineHeightMode: Text.ProportionalHeight
                color: AppTheme.colors.textSecondary
            }
            Item { width: 1; height: 14; visible: why.visible }
            WhyLine {
                id: why
                objectName: "updateWhyLine"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: text.length > 0
                text: screen.model.whyText
            }
            Item { width: 1; height: 14 }
            Text {
                objectName: "updateUploadsLine"
                width: parent.width
                text: "⤴ " + L10n.text("Recordings that are still uploading keep going.",
                                       "တင်နေတဲ့ အသံဖိုင်တွေ ဆက်တင်နေပါမယ်။")
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font: AppTheme.bodySmall.font
                lineHeight: L10n.lineHeight(LineSpacing.SmallPrint, text)
                lineHeightMode: Text.ProportionalHeight
                color: AppTheme.colors.textSecondary
            }
            Item { width: 1; height: 8; visible: failure.visible }
            Text {
                id: failure
                objectName: "updateFailureLine"
                width: parent.width
                visible: screen.updateFailed
                text: L10n.text("Open your app store or the Corvella download page to update.",
                                "အပ်ဒိတ်လုပ်ဖို့ app store ဒါမှမဟုတ် Corvella ဒေါင်းလုဒ် စာမျက်နှာကို ဖွင့်ပါ။")
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font: AppTheme.bodySmall.font
                lineHeight: L10n.lineHeight(LineSpacing.SmallPrint, text)
                lineHeightMode: Text.ProportionalHeight
                color: AppTheme.colors.errorText
            }
            Item { width: 1; height: 16 }
            PrimaryButton {
                objectName: "updateNowButton"
                width: parent.width
                focus: true
                text: L10n.text("Update now", "အခုပဲ အပ်ဒိတ်လုပ်မယ်")
                pressAction: () => screen.model.startUpdate()
            }
            Item { width: 1; height: 8 }
            PillButton {
                objectName: "updateContactButton"
                anchors.horizontalCenter: parent.horizontalCenter
                kind: PillStyle.Text
                text: L10n.text("Contact us", "ဆက်သွယ်မယ်")
                pressAction: () => screen.contactOpen = true
            }
        }
    }
}
