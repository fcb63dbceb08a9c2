import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Notifications

// "Notifications are off": an amber card over the page while this desktop does not show the app's
// notifications (and, with alsoWhenAskable, while they can still be asked for in place). The whole card is one
// button, which turns them on or opens the desktop's notification settings.
Item {
    id: banner
    objectName: "pushPermissionBanner"
    readonly property alias model: permission
    property alias alsoWhenAskable: permission.alsoWhenAskable
    property real leftInset: 16
    property real topInset: 12
    property real rightInset: 16
    property real bottomInset: 4

    visible: permission.shown
    implicitHeight: visible ? card.implicitHeight + topInset + bottomInset : 0

    PushPermissionModel { id: permission }

    T.AbstractButton {
        id: card
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: banner.leftInset
        anchors.rightMargin: banner.rightInset
        anchors.topMargin: banner.topInset
        implicitHeight: row.implicitHeight + 24
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: permission.title + ". " + permission.subtitle
        onClicked: permission.enable()
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()

        background: Rectangle {
            radius: 14
            color: Qt.rgba(AppTheme.colors.warning.r, AppTheme.colors.warning.g, AppTheme.colors.warning.b, 0.12)
            border.width: card.visualFocus ? 1 : 0
            border.color: AppTheme.colors.primary
        }
        contentItem: RowLayout {
            id: row
            spacing: 12
            Rectangle {
                implicitWidth: 36
                implicitHeight: 36
                radius: 18
                color: Qt.rgba(AppTheme.colors.warning.r, AppTheme.colors.warning.g, AppTheme.colors.warning.b, 0.2)
                TintedIcon {
                    anchors.centerIn: parent
                    width: 20
                    height: 20
                    source: Qt.resolvedUrl("icons/bell-off.svg")
                    sourceSize: Qt.size(40, 40)
                    color: AppTheme.colors.warning
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: permission.title
                    wrapMode: Text.Wrap
                    color: AppTheme.colors.textPrimary
                    font: AppTheme.font(15, Font.DemiBold)
                    lineHeight: L10n.lineHeight(LineSpacing.ResultTitle, text)
                }
                Text {
                    Layout.fillWidth: true
                    text: permission.subtitle
                    wrapMode: Text.Wrap
                    color: AppTheme.colors.textSecondary
                    font: AppTheme.font(13)
                    lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
                }
            }
            TintedIcon {
                Layout.preferredWidth: 18
                Layout.preferredHeight: 18
                source: Qt.resolvedUrl("icons/chevron-right.svg")
                sourceSize: Qt.size(36, 36)
                color: AppTheme.colors.textSecondary
            }
        }
    }
}
