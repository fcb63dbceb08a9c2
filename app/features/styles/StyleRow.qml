import QtQuick
import Corvella.Styles
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.L10n

// One style in a picker: a bar in its level colour, the name with its badges, the description (two lines at
// most) and a check mark while it is the marked one, which is tinted and outlined.
T.AbstractButton {
    id: row

    // A style entry: {id, name, description, level, levelColor, custom, marked}.
    property var entry: ({})
    property bool showLevel: true
    property string customLabel: "CUSTOM"
    property int animationMs: 180

    implicitWidth: 320
    implicitHeight: Math.max(56, content.implicitHeight + 20)
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: entry.name || ""
    Accessible.checked: !!entry.marked

    background: Rectangle {
        radius: 12
        color: row.entry.marked ? AppTheme.components.listSelection : AppTheme.components.cardColor
        border.width: row.entry.marked || row.visualFocus ? 1.4 : 1
        border.color: row.entry.marked || row.visualFocus ? AppTheme.colors.primary : AppTheme.components.cardBorder
        Behavior on color { ColorAnimation { duration: row.animationMs } }
    }
    contentItem: null

    Rectangle {
        id: bar
        x: 10
        width: 4
        height: parent.height - 20
        anchors.verticalCenter: parent.verticalCenter
        radius: 2
        color: row.entry.levelColor || AppTheme.components.divider
    }
    Column {
        id: content
        anchors.left: bar.right
        anchors.leftMargin: 10
        anchors.right: check.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3
        Row {
            spacing: 6
            width: parent.width
            Text {
                width: Math.min(implicitWidth, parent.width - 100)
                text: row.entry.name || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: AppTheme.fontFamilies[0]
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: AppTheme.colors.textPrimary
                lineHeightMode: Text.ProportionalHeight
                lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
                anchors.verticalCenter: parent.verticalCenter
            }
            StyleLevelBadge {
                level: row.showLevel ? (row.entry.level || "") : ""
                anchors.verticalCenter: parent.verticalCenter
            }
            Rectangle {
                visible: !!row.entry.custom
                width: customText.implicitWidth + 10
                height: 18
                radius: 6
                color: AppTheme.components.chipBackground
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    id: customText
                    anchors.centerIn: parent
                    text: row.customLabel
                    font.family: AppTheme.fontFamilies[0]
                    font.pixelSize: 10
                    font.weight: Font.Bold
                    color: AppTheme.colors.textSupporting
                }
            }
        }
        Text {
            visible: text !== ""
            width: parent.width
            text: row.entry.description || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.family: AppTheme.fontFamilies[0]
            font.pixelSize: 12
            color: AppTheme.colors.textSupporting
            lineHeightMode: Text.ProportionalHeight
            lineHeight: L10n.lineHeight(LineSpacing.SmallPrint, text)
        }
    }
    Text {
        id: check
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 18
        text: row.entry.marked ? "\u2713" : ""
        font.pixelSize: 16
        font.weight: Font.Bold
        color: AppTheme.colors.primary
    }
}
