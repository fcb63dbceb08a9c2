import QtQuick
import Corvella.Theme

// A caption on the left and its value on the right.
Item {
    id: line

    property string caption: ""
    property string value: ""
    property bool strong: false

    implicitHeight: Math.max(captionText.implicitHeight, valueText.implicitHeight)

    Text {
        id: captionText
        anchors.left: parent.left
        anchors.right: valueText.left
        anchors.rightMargin: 8
        elide: Text.ElideRight
        text: line.caption
        font.pixelSize: 12
        font.bold: line.strong
        color: AppTheme.colors.textSecondary
    }
    Text {
        id: valueText
        anchors.right: parent.right
        text: line.value
        font.pixelSize: 12
        font.bold: line.strong
        color: AppTheme.colors.textPrimary
    }
}
