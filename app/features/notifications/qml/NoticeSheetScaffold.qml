import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// The frame of the sheets that offer notifications or reminders: a grip, a large icon in a disc, the title,
// the text, an optional smaller line, a full-width filled button and an optional text button under it. Both
// buttons close the sheet first; what follows is the caller's.
Item {
    id: sheet

    property url iconSource: ""
    property string title: ""
    property string body: ""
    property string note: ""
    property string primaryText: ""
    property string secondaryText: ""

    signal primaryTapped()
    signal secondaryTapped()

    implicitWidth: 520
    implicitHeight: column.implicitHeight + 44

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        anchors.topMargin: 10
        spacing: 0

        SheetGrip {
            Layout.alignment: Qt.AlignHCenter
            Rectangle { width: 36; height: 4; radius: 2; color: AppTheme.components.sheetHandle }
        }
        Item { Layout.preferredHeight: 20; Layout.preferredWidth: 1 }
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 72
            implicitHeight: 72
            radius: 36
            color: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.12)
            TintedIcon {
                anchors.centerIn: parent
                width: 36
                height: 36
                source: sheet.iconSource
                sourceSize: Qt.size(72, 72)
                color: AppTheme.colors.primary
            }
        }
        Item { Layout.preferredHeight: 18; Layout.preferredWidth: 1 }
        Text {
            objectName: "noticeSheetTitle"
            Layout.fillWidth: true
            text: sheet.title
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: AppTheme.colors.textPrimary
            font: AppTheme.font(20, Font.Bold)
            lineHeight: L10n.lineHeight(LineSpacing.SheetHeading, text)
            Accessible.role: Accessible.Heading
        }
        Item { Layout.preferredHeight: 10; Layout.preferredWidth: 1 }
        Text {
            Layout.fillWidth: true
            text: sheet.body
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: AppTheme.colors.textSupporting
            font: AppTheme.bodyMedium.font
            lineHeight: L10n.readingBodyLineHeight(text)
            lineHeightMode: Text.ProportionalHeight
        }
        Item { Layout.preferredHeight: 8; Layout.preferredWidth: 1; visible: sheet.note !== "" }
        Text {
            Layout.fillWidth: true
            visible: sheet.note !== ""
            text: sheet.note
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: AppTheme.colors.textSecondary
            font: AppTheme.font(13)
            lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
        }
        Item { Layout.preferredHeight: 22; Layout.preferredWidth: 1 }
        PopupButton {
            objectName: "noticeSheetPrimary"
            Layout.fillWidth: true
            Layout.preferredHeight: 50
            text: sheet.primaryText
            onClicked: {
                ModalSheets.close(sheet, "primary")
                sheet.primaryTapped()
            }
        }
        Item { Layout.preferredHeight: 6; Layout.preferredWidth: 1; visible: sheet.secondaryText !== "" }
        PopupButton {
            objectName: "noticeSheetSecondary"
            Layout.alignment: Qt.AlignHCenter
            Layout.minimumWidth: 88
            Layout.minimumHeight: 44
            visible: sheet.secondaryText !== ""
            buttonType: PopupLook.TextButton
            text: sheet.secondaryText
            onClicked: {
                ModalSheets.close(sheet, "secondary")
                sheet.secondaryTapped()
            }
        }
    }
}
