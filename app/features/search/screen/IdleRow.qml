import QtQuick
import Corvella.Theme
import Corvella.Notes

// A recent search or an example: icon and one line of text, tapped to search; a recent also has a remove
// button.
Rectangle {
    id: row

    property string icon: "search"
    property string label: ""
    // Empty: no remove button.
    property string removeTooltip: ""

    signal tapped()
    signal removeClicked()

    implicitHeight: Math.max(44, text.implicitHeight + 16)
    color: area.pressed ? Qt.rgba(AppTheme.colors.onSurface.r, AppTheme.colors.onSurface.g, AppTheme.colors.onSurface.b, 0.08)
                        : (area.containsMouse ? Qt.rgba(AppTheme.colors.onSurface.r, AppTheme.colors.onSurface.g, AppTheme.colors.onSurface.b, 0.04) : "transparent")
    Accessible.role: Accessible.Button
    Accessible.name: label

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: row.tapped()
    }
    NoteGlyph {
        id: glyph
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        size: 18
        name: Qt.resolvedUrl("icons/" + row.icon + ".svg")
        color: AppTheme.colors.textSecondary
    }
    Text {
        id: text
        anchors.left: glyph.right
        anchors.leftMargin: 14
        anchors.right: remove.visible ? remove.left : parent.right
        anchors.rightMargin: remove.visible ? 4 : 16
        anchors.verticalCenter: parent.verticalCenter
        text: row.label
        textFormat: Text.PlainText
        font.pixelSize: 15
        color: AppTheme.colors.textPrimary
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    SearchIconButton {
        id: remove
        objectName: "removeRecent"
        visible: row.removeTooltip !== ""
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        diameter: 36
        glyph: "close"
        tooltip: row.removeTooltip
        onClicked: row.removeClicked()
    }
}
