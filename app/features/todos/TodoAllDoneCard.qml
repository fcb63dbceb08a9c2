import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Todos

// Shown when no to-do is open: a green-tinted card with a round check mark.
Rectangle {
    id: card
    implicitHeight: content.implicitHeight + 28
    radius: 14
    color: AppTheme.accentBg(TodoLook.allDoneColor)

    Row {
        id: content
        x: 16
        width: card.width - 32
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Rectangle {
            width: 32; height: 32; radius: 16
            anchors.verticalCenter: parent.verticalCenter
            color: AppTheme.accentFg(TodoLook.allDoneColor)
            TintedIcon {
                anchors.centerIn: parent
                width: 18; height: 18
                sourceSize: Qt.size(18, 18)
                source: "icons/check.svg"
                color: AppTheme.colors.onPrimary
            }
        }
        Text {
            objectName: "allDoneText"
            width: parent.width - 44
            anchors.verticalCenter: parent.verticalCenter
            text: L10n.text("All done — nothing open right now.", "အားလုံး ပြီးပါပြီ — လောလောဆယ် ဖွင့်ထားတာ မရှိပါ။")
            wrapMode: Text.Wrap
            color: AppTheme.colors.textPrimary
            font.family: AppTheme.bodyMedium.font.family
            font.pixelSize: 15
            lineHeight: L10n.readingBodyLineHeight(text)
            lineHeightMode: Text.ProportionalHeight
        }
    }
}
