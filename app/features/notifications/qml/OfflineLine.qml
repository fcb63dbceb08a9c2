import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// Above the rows while they are the saved ones: the live feed failed or the computer is offline.
Item {
    implicitHeight: line.implicitHeight + 20
    RowLayout {
        id: line
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 10
        TintedIcon {
            Layout.preferredWidth: 18
            Layout.preferredHeight: 18
            source: Qt.resolvedUrl("icons/cloud-off.svg")
            sourceSize: Qt.size(36, 36)
            color: AppTheme.colors.textSecondary
        }
        Text {
            Layout.fillWidth: true
            text: L10n.text("You're offline. Showing what was saved last.",
                            "အော့ဖ်လိုင်း ဖြစ်နေပါတယ်။ နောက်ဆုံး သိမ်းထားတာကို ပြထားပါတယ်။")
            wrapMode: Text.Wrap
            color: AppTheme.colors.textSecondary
            font: AppTheme.font(13)
            lineHeight: L10n.lineHeight(LineSpacing.ResultCaption, text)
        }
    }
}
