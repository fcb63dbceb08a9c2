import QtQuick
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.Widgets

// A text field for its own surface: the hint and no border or fill in any state. The hint style may be
// replaced; padding is none unless given.
T.TextField {
    id: root

    property string hintText: ""
    property var hintFont: null
    property color hintColor: AppTheme.colors.textSecondary

    padding: 0
    implicitWidth: Math.max(contentWidth + leftPadding + rightPadding, 40)
    implicitHeight: Math.max(contentHeight, placeholder.implicitHeight) + topPadding + bottomPadding
    color: AppTheme.colors.onSurface
    selectionColor: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.3)
    selectedTextColor: color
    verticalAlignment: TextInput.AlignVCenter
    placeholderText: hintText
    Accessible.name: hintText

    Text {
        id: placeholder
        x: root.leftPadding
        y: root.topPadding
        width: root.width - root.leftPadding - root.rightPadding
        height: root.height - root.topPadding - root.bottomPadding
        text: root.hintText
        font: root.hintFont ? root.hintFont : root.font
        color: root.hintColor
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        visible: root.text.length === 0 && !root.preeditText
    }
    background: null
}
