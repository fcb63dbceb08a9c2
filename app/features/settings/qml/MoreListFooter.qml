import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// The foot of the settings list: the two legal links, the version line (a tap opens what's new, a held press
// copies it) and the closing line.
Column {
    id: footer

    property string versionLine: ""
    signal openWeb(string page)
    signal openWhatsNew()
    signal copyVersion()

    topPadding: 4
    bottomPadding: 24
    spacing: 8

    CentredFlow {
        width: parent.width
        spacing: 0
        Text {
            objectName: "footerPrivacy"
            text: L10n.text("Privacy Policy", "ကိုယ်ရေးကိုယ်တာ မူဝါဒ", "settings list")
            font.pixelSize: AppTheme.bodySmall.font.pixelSize
            font.underline: true
            color: AppTheme.colors.textSecondary
            Accessible.role: Accessible.Link
            Accessible.name: text
            Accessible.onPressAction: footer.openWeb("privacy")
            TapHandler { onTapped: footer.openWeb("privacy") }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
        Text {
            text: "  ·  "
            font: AppTheme.bodySmall.font
            color: AppTheme.colors.textSecondary
            Accessible.ignored: true
        }
        Text {
            objectName: "footerTerms"
            text: L10n.text("Terms of Service", "ဝန်ဆောင်မှု စည်းမျဉ်းများ")
            font.pixelSize: AppTheme.bodySmall.font.pixelSize
            font.underline: true
            color: AppTheme.colors.textSecondary
            Accessible.role: Accessible.Link
            Accessible.name: text
            Accessible.onPressAction: footer.openWeb("terms")
            TapHandler { onTapped: footer.openWeb("terms") }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }
    Text {
        objectName: "footerVersion"
        anchors.horizontalCenter: parent.horizontalCenter
        text: footer.versionLine
        font: AppTheme.bodySmall.font
        color: AppTheme.colors.textSecondary
        Accessible.role: Accessible.Button
        Accessible.name: text
        Accessible.onPressAction: footer.openWhatsNew()
        TapHandler {
            longPressThreshold: 0.5
            onTapped: footer.openWhatsNew()
            onLongPressed: footer.copyVersion()
        }
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: L10n.text("Made with love in Myanmar", "မြန်မာပြည်မှာ မေတ္တာနဲ့ ဖန်တီးထားပါတယ်")
        font: AppTheme.bodySmall.font
        color: AppTheme.colors.textFaint
    }
}
