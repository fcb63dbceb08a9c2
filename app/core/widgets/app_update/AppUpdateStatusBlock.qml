import QtQuick
import QtQuick.Layouts
import Corvella.AppUpdate
import Corvella.L10n
import Corvella.Theme
import Corvella.Widgets

// The top of "Updates & what's new": up to date, or the version that waits with "Update now". Takes no space
// until the running build's version is known.
Item {
    id: block
    property AppUpdateViewsModel model: AppUpdateViewsModel { language: L10n.languageCode }

    readonly property color tone: model.upToDate ? AppUpdateLook.current : AppUpdateLook.urgent
    visible: model.statusShown
    implicitWidth: visible ? 320 : 0
    implicitHeight: visible ? box.implicitHeight : 0

    Rectangle {
        id: box
        objectName: "appUpdateStatusBlock"
        width: block.width
        implicitHeight: content.implicitHeight + 24
        height: implicitHeight
        radius: 16
        color: Qt.alpha(block.tone, 0.10)
        border.color: Qt.alpha(block.tone, 0.35)
        border.width: 1

        ColumnLayout {
            id: content
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 10
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                UpdateAppIcon {
                    size: 42
                    badge: block.model.upToDate ? UpdateBadge.Check : UpdateBadge.Up
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        objectName: "appUpdateStatusTitle"
                        Layout.fillWidth: true
                        text: block.model.statusTitle
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: AppTheme.colors.onSurface
                        font.family: AppTheme.titleSmall.font.family
                        font.pixelSize: Math.round(16 * AppTheme.textScale)
                        font.weight: Font.Bold
                        lineHeight: L10n.hasMyanmar(text) ? 1.3 : 1.0
                    }
                    Text {
                        objectName: "appUpdateStatusLine"
                        Layout.fillWidth: true
                        text: block.model.statusLine
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: AppTheme.colors.textSupporting
                        font.family: AppTheme.bodySmall.font.family
                        font.pixelSize: Math.round(13 * AppTheme.textScale)
                        lineHeight: L10n.hasMyanmar(text) ? 1.3 : 1.0
                    }
                }
                Rectangle {
                    objectName: "appUpdateStatusCheck"
                    visible: block.model.upToDate
                    Layout.alignment: Qt.AlignVCenter
                    width: 22
                    height: 22
                    radius: 11
                    color: AppUpdateLook.current
                    TintedIcon {
                        anchors.centerIn: parent
                        width: 14
                        height: 14
                        sourceSize: Qt.size(width, height)
                        source: AppUpdateLook.badgeIcon(UpdateBadge.Check)
                        color: "white"
                    }
                }
            }
            PrimaryButton {
                objectName: "appUpdateStatusButton"
                visible: !block.model.upToDate
                Layout.fillWidth: true
                text: L10n.text("Update now", "အခုပဲ အပ်ဒိတ်လုပ်မယ်")
                pressAction: () => block.model.startUpdate()
            }
        }
    }
}
