import QtQuick
import Corvella.Styles
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// An empty list: an icon in a round tinted disc, a title, a line under it and, when given, a button. It
// scrolls when the room is short.
Flickable {
    id: empty

    property string icon: ""
    property string title: ""
    property string subtitle: ""
    property string buttonLabel: ""
    property bool filledButton: false
    signal buttonTapped()

    readonly property color accent: StylesScreenLook.accent(AppTheme.dark)

    contentHeight: Math.max(height, column.implicitHeight + 48)
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Column {
        id: column
        width: Math.min(empty.width - 48, 360)
        x: (empty.width - width) / 2
        y: Math.max(24, (empty.height - implicitHeight) / 2)
        spacing: 10

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 64; height: 64; radius: 32
            color: StyleLook.faint(empty.accent, 0.12)
            Text {
                anchors.centerIn: parent
                text: empty.icon
                font.pixelSize: 26
                color: empty.accent
            }
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: empty.title
            font: AppTheme.font(16, Font.Bold)
            color: AppTheme.colors.textPrimary
            lineHeightMode: Text.ProportionalHeight
            lineHeight: L10n.lineHeight(LineSpacing.ResultTitle, text)
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: empty.subtitle
            font: AppTheme.font(13)
            color: AppTheme.colors.textSupporting
            lineHeightMode: Text.ProportionalHeight
            lineHeight: L10n.lineHeight(LineSpacing.ResultCaption, text)
        }
        PillButton {
            objectName: "emptyStateButton"
            visible: empty.buttonLabel !== ""
            anchors.horizontalCenter: parent.horizontalCenter
            height: 44
            text: empty.buttonLabel
            kind: empty.filledButton ? PillStyle.Primary : PillStyle.Text
            pressAction: () => empty.buttonTapped()
        }
    }
}
