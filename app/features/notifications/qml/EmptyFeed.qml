import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// Nothing in the feed yet: a large faint bell and two lines, centred.
Item {
    id: empty
    implicitHeight: column.implicitHeight + 48

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 360)
        spacing: 10
        TintedIcon {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 64
            Layout.preferredHeight: 64
            source: Qt.resolvedUrl("icons/bell.svg")
            sourceSize: Qt.size(128, 128)
            color: AppTheme.colors.textFaint
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: L10n.text("No notifications yet", "အသိပေးချက် မရှိသေးပါဘူး")
            wrapMode: Text.Wrap
            color: AppTheme.colors.textPrimary
            font: AppTheme.font(17, Font.DemiBold)
            lineHeight: L10n.lineHeight(LineSpacing.ResultTitle, text)
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: L10n.text("We'll let you know when something happens.", "တစ်ခုခု ထူးခြားရင် သတင်းပေးပါ့မယ်။")
            wrapMode: Text.Wrap
            color: AppTheme.colors.textSecondary
            font: AppTheme.font(14)
            lineHeight: L10n.lineHeight(LineSpacing.ResultCaption, text)
        }
    }
}
