import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Corvella.Theme
import Corvella.L10n
import Corvella.Splash

// The first screen of every launch: a short brand animation while the remote configuration is primed, then
// on to the home tab or to sign-in (SplashViewModel decides when and where).
Rectangle {
    id: splash
    objectName: "SplashScreen"
    color: AppTheme.components.splashBackground

    SplashViewModel { id: model }

    // 0 to 1 over 1400 ms; each value runs over its share of it.
    property real progress: 0
    NumberAnimation on progress { from: 0; to: 1; duration: 1400; running: true }

    function share(start, end) {
        return Math.max(0, Math.min(1, (progress - start) / (end - start)))
    }
    function easeOut(t) { return 1 - Math.pow(1 - t, 2) }
    function easeOutBack(t) {
        const c1 = 1.70158
        const c3 = c1 + 1
        return 1 + c3 * Math.pow(t - 1, 3) + c1 * Math.pow(t - 1, 2)
    }
    readonly property real iconOpacity: easeOut(share(0, 0.45))
    readonly property real iconScale: 0.7 + 0.3 * easeOutBack(share(0, 0.45))
    readonly property real textOpacity: easeOut(share(0.30, 0.65))
    readonly property real loaderOpacity: easeOut(share(0.55, 0.85))

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 0

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 120
            height: 120
            source: "images/logo.svg"
            sourceSize: Qt.size(240, 240)
            fillMode: Image.PreserveAspectFit
            opacity: splash.iconOpacity
            scale: splash.iconScale
        }
        Item { width: 1; height: 24 }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Corvella"
            textFormat: Text.PlainText
            font.family: AppTheme.fontFamilies[0]
            font.pixelSize: Math.round(28 * AppTheme.textScale)
            font.weight: Font.Bold
            font.letterSpacing: 0.5
            color: AppTheme.colors.primary
            opacity: splash.textOpacity
        }
        Item { width: 1; height: 8 }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: L10n.text("Record everything.\nTranscribe, rewrite, or summarize what matters.",
                            "အားလုံးကို အသံသွင်းထားလိုက်ပါ။\nအရေးကြီးတာတွေကို စာသားပြောင်း၊ ပြန်ရေး၊ အနှစ်ချုပ်လိုက်ပါ။")
            font: AppTheme.font(14)
            lineHeight: 1.5
            lineHeightMode: Text.ProportionalHeight
            color: AppTheme.colors.textSecondary
            opacity: splash.textOpacity
        }
        Item { width: 1; height: 32 }
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 24
            height: 24
            padding: 0
            running: visible
            Material.accent: AppTheme.colors.primary
            opacity: 0.5 * splash.loaderOpacity
        }
        Item { width: 1; height: 16 }
        Text {
            objectName: "slowHint"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: L10n.text("Connecting… this can take a moment on a slow network",
                            "ချိတ်ဆက်နေပါတယ်… လိုင်းနှေးရင် ခဏကြာနိုင်ပါတယ်")
            font: AppTheme.font(13)
            lineHeight: 1.6
            lineHeightMode: Text.ProportionalHeight
            color: AppTheme.colors.textSecondary
            opacity: model.slow ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 300 } }
        }
    }
}
