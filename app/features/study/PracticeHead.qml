import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// The head row of a run: its title across the free width, an optional score and, in a sheet, Close.
Item {
    id: root
    objectName: "practiceHead"

    property string title: ""
    property string trailing: ""
    property bool showClose: true

    implicitHeight: Math.max(titleText.implicitHeight, showClose ? close.implicitHeight : 0)

    Text {
        id: titleText
        objectName: "practiceTitle"
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - (trailingText.visible ? trailingText.width + 12 : 0) - (close.visible ? close.width : 0)
        text: root.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.family: AppTheme.titleMedium.font.family
        font.pixelSize: AppTheme.titleMedium.font.pixelSize
        font.weight: Font.Bold
        lineHeightMode: Text.ProportionalHeight
        lineHeight: L10n.lineHeight(LineSpacing.SheetHeading, text)
        color: AppTheme.colors.onSurface
    }
    Text {
        id: trailingText
        objectName: "practiceTrailing"
        visible: root.trailing !== ""
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: close.visible ? close.left : parent.right
        anchors.rightMargin: close.visible ? 4 : 0
        text: root.trailing
        textFormat: Text.PlainText
        font.family: AppTheme.labelSmall.font.family
        font.pixelSize: AppTheme.labelSmall.font.pixelSize
        lineHeightMode: Text.ProportionalHeight
        lineHeight: L10n.lineHeight(LineSpacing.PillLabel, text)
        color: AppTheme.colors.textSecondary
    }
    PillButton {
        id: close
        objectName: "practiceClose"
        visible: root.showClose
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        height: 36
        leftPadding: 12
        rightPadding: 12
        kind: PillStyle.Text
        color: AppTheme.colors.textSecondary
        labelSize: 14
        text: L10n.text("Close", "ပိတ်မယ်", "practice sheet")
        pressAction: () => ModalSheets.close(root, null)
    }
}
