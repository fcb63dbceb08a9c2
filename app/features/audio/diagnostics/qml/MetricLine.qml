import QtQuick
import QtQuick.Layouts
import Corvella.Theme

// A caption on the left and its value on the right.
RowLayout {
    property string caption: ""
    property string value: ""
    property bool strong: false

    Text {
        Layout.fillWidth: true
        text: parent.caption
        font.pixelSize: 12
        font.bold: parent.strong
        color: AppTheme.colors.textSecondary
    }
    Text {
        text: parent.value
        font.pixelSize: 12
        font.bold: parent.strong
        color: AppTheme.colors.textPrimary
    }
}
