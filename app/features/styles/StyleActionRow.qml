import QtQuick
import QtQuick.Templates as T
import Corvella.Styles
import Corvella.Theme
import Corvella.L10n

// One row of a style's actions sheet: an icon, a title and, when given, a line under it. A disabled row is
// greyed.
T.AbstractButton {
    id: row

    property string mark: ""
    property string title: ""
    property string subtitle: ""
    property color tone: AppTheme.colors.textPrimary
    readonly property color shown: enabled ? tone : AppTheme.colors.textFaint

    implicitHeight: Math.max(52, texts.implicitHeight + 20)
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.description: subtitle
    background: Rectangle { color: row.hovered && row.enabled ? AppTheme.components.listSelection : "transparent" }
    contentItem: null

    Text {
        id: glyph
        x: 20
        width: 24
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignHCenter
        text: row.mark
        font.pixelSize: 18
        color: row.shown
    }
    Column {
        id: texts
        anchors.left: glyph.right
        anchors.leftMargin: 14
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text {
            width: parent.width
            text: row.title
            wrapMode: Text.Wrap
            font: AppTheme.font(15, Font.Medium)
            color: row.shown
        }
        Text {
            width: parent.width
            visible: text !== ""
            text: row.subtitle
            wrapMode: Text.Wrap
            font: AppTheme.font(12)
            color: AppTheme.colors.textSupporting
            lineHeightMode: Text.ProportionalHeight
            lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
        }
    }
}
