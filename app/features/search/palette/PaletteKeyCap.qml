import QtQuick
import Corvella.Theme
import Corvella.Notes

// A key drawn as a small cap: a label, or an icon under icons/.
Rectangle {
    id: cap

    property string label: ""
    property string icon: ""

    implicitWidth: Math.max(22, (icon !== "" ? 14 : text.implicitWidth) + 12)
    implicitHeight: 22
    radius: 5
    color: "transparent"
    border.width: 1
    border.color: AppTheme.components.divider

    Text {
        id: text
        visible: cap.icon === ""
        anchors.centerIn: parent
        text: cap.label
        textFormat: Text.PlainText
        font.pixelSize: 11
        color: AppTheme.colors.textSecondary
    }
    NoteGlyph {
        visible: cap.icon !== ""
        anchors.centerIn: parent
        size: 14
        name: cap.icon === "" ? "" : Qt.resolvedUrl("icons/" + cap.icon + ".svg")
        color: AppTheme.colors.textSecondary
    }
}
