import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// A rounded note of an icon and a line of small print: the offline note and the cap footer.
Rectangle {
    id: box

    property url icon
    property string message: ""
    property color textColor: AppTheme.colors.textSecondary

    implicitHeight: line.implicitHeight + 24
    radius: 12

    RowLayout {
        id: line
        x: 14
        y: 12
        width: box.width - 28
        spacing: 10
        TintedIcon {
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 1
            source: box.icon
            sourceSize: Qt.size(16, 16)
            color: box.textColor
        }
        Text {
            objectName: "noticeText"
            Layout.fillWidth: true
            text: box.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(13)
            lineHeightMode: Text.FixedHeight
            lineHeight: Math.round(font.pixelSize * L10n.lineHeight(LineSpacing.RowMeta, text))
            color: box.textColor
        }
    }
}
