import QtQuick
import QtQuick.Window
import Corvella.Theme
import Corvella.Widgets

// A note named as a pill in the accent colour: a document icon and the title on one line, at most the window
// width times the factor. Tappable (as a button named by the title) only with a tap action.
PillTapTarget {
    id: root

    property string label
    property real widthFactor: 0.7

    accessibleLabel: label

    Rectangle {
        readonly property real maxWidth: (root.Window.window ? root.Window.window.width : 400) * root.widthFactor
        implicitWidth: Math.min(row.implicitWidth + 20, maxWidth)
        implicitHeight: 28
        width: implicitWidth
        height: implicitHeight
        radius: 14
        color: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.12)

        Row {
            id: row
            x: 10
            anchors.verticalCenter: parent.verticalCenter
            spacing: 5
            TintedIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 14
                height: 14
                sourceSize: Qt.size(14, 14)
                source: Qt.resolvedUrl("icons/document.svg")
                color: AppTheme.colors.primary
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.parent.maxWidth - 20 - 19)
                text: root.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: AppTheme.colors.primary
                font.pixelSize: Math.round(12 * AppTheme.textScale)
                font.weight: Font.Medium
            }
        }
    }
}
