import QtQuick
import Corvella.Theme
import Corvella.Widgets

// One line under the languages: an icon, a text and a text button. Highlighted it is drawn in the link
// colour on the teal tile (a language just found); plain, muted on the soft colour (a pinned language).
Rectangle {
    id: line
    property url icon
    property string text
    property string actionLabel
    property var action: null
    property bool highlighted: false

    implicitHeight: Math.max(44, label.implicitHeight + 16)
    radius: 12
    color: highlighted ? AppTheme.translate.tealTile : AppTheme.translate.soft
    border.width: highlighted ? 1 : 0
    border.color: AppTheme.translate.accent

    TintedIcon {
        id: glyph
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 18
        height: 18
        source: line.icon
        color: line.highlighted ? AppTheme.translate.link : AppTheme.translate.muted
    }
    Text {
        id: label
        anchors.left: glyph.right
        anchors.leftMargin: 8
        anchors.right: button.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        wrapMode: Text.Wrap
        text: line.text
        color: line.highlighted ? AppTheme.translate.link : AppTheme.translate.muted
        font: AppTheme.font(14)
    }
    PillButton {
        id: button
        objectName: "translateLineAction"
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        kind: PillStyle.Text
        text: line.actionLabel
        pressAction: () => { if (line.action) line.action() }
    }
}
