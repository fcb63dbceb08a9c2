import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.Notes
import Corvella.Home

// The notes could not load: an amber notice with "Retry". Notes already shown stay below it.
Rectangle {
    id: notice

    signal retry()

    objectName: "homeLoadError"
    implicitHeight: row.implicitHeight + 24
    radius: 12
    color: HomeLook.noticeFill(AppTheme.dark)
    border.width: 1
    border.color: HomeLook.noticeBorder(AppTheme.dark)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 6
        spacing: 10

        NoteGlyph {
            size: 20
            name: Qt.resolvedUrl("icons/cloud-off.svg")
            color: HomeLook.notice()
        }
        Text {
            Layout.fillWidth: true
            text: L10n.text("Unable to load notes. Check your connection.",
                            "မှတ်စုတွေ မဖွင့်နိုင်ပါ။ အင်တာနက်ချိတ်ဆက်မှုကို စစ်ကြည့်ပါ။")
            font.pixelSize: Math.round(13 * AppTheme.textScale)
            lineHeightMode: Text.FixedHeight
            lineHeight: Math.round(font.pixelSize * L10n.lineHeight(LineSpacing.BoxedMessage, text))
            color: AppTheme.colors.onSurface
            wrapMode: Text.Wrap
        }
        PillButton {
            objectName: "homeRetry"
            kind: PillStyle.Text
            implicitHeight: 40
            text: L10n.text("Retry", "ထပ်စမ်းရန်", "home")
            pressAction: () => notice.retry()
        }
    }
}
