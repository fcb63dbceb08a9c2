import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// One notification in full: its icon, date and time, the picture (https only), the title, the body as
// selectable text and, when it links somewhere, a button that closes the sheet and opens the link. The sheet
// marks nothing read: the tile did that before opening it.
Item {
    id: sheet
    objectName: "notificationDetailSheet"
    property var detail: ({})
    property QtObject model: null

    implicitWidth: 520
    implicitHeight: column.implicitHeight + 24

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 20
        spacing: 14

        SheetGrip { Layout.alignment: Qt.AlignHCenter }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Rectangle {
                implicitWidth: 36
                implicitHeight: 36
                radius: 18
                color: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.12)
                TintedIcon {
                    anchors.centerIn: parent
                    width: 20
                    height: 20
                    source: Qt.resolvedUrl("icons/" + (sheet.detail.icon || "bell") + ".svg")
                    sourceSize: Qt.size(40, 40)
                    color: AppTheme.colors.primary
                }
            }
            Text {
                Layout.fillWidth: true
                text: sheet.detail.dateText || ""
                textFormat: Text.PlainText
                color: AppTheme.colors.textSecondary
                font: AppTheme.font(13)
            }
            AppBarIcon {
                objectName: "notificationSheetClose"
                iconSource: Qt.resolvedUrl("icons/close.svg")
                tooltip: L10n.text("Close", "ပိတ်မယ်", "notification sheet")
                tapAction: () => ModalSheets.close(sheet, null)
            }
        }

        Flickable {
            id: scroller
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(body.implicitHeight, (sheet.Window.window ? sheet.Window.window.height : 800) * 0.6)
            contentHeight: body.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ColumnLayout {
                id: body
                width: scroller.width
                spacing: 12
                Rectangle {
                    id: picture
                    Layout.fillWidth: true
                    Layout.preferredHeight: 160
                    visible: (sheet.detail.imageUrl || "") !== "" && image.status !== Image.Error
                    radius: 12
                    clip: true
                    color: Qt.rgba(AppTheme.colors.onSurface.r, AppTheme.colors.onSurface.g, AppTheme.colors.onSurface.b, 0.06)
                    Image {
                        id: image
                        anchors.fill: parent
                        source: sheet.detail.imageUrl || ""
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: sheet.detail.title || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppTheme.colors.textPrimary
                    font: AppTheme.font(20, Font.Bold)
                    lineHeight: L10n.lineHeight(LineSpacing.SheetHeading, text)
                }
                TextEdit {
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: sheet.detail.body || ""
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    color: AppTheme.colors.textPrimary
                    selectionColor: AppTheme.components.listSelection
                    selectedTextColor: AppTheme.colors.textPrimary
                    font: AppTheme.font(16)
                }
            }
        }

        PopupButton {
            objectName: "notificationOpenButton"
            Layout.fillWidth: true
            Layout.preferredHeight: 50
            visible: (sheet.detail.link || "") !== ""
            text: (sheet.detail.openLabel || "") + "  \u2192"
            onClicked: {
                const link = sheet.detail.link
                const model = sheet.model
                ModalSheets.close(sheet, null)
                if (model)
                    model.openLink(link)
            }
        }
    }
}
