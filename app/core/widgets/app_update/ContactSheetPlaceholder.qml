import QtQuick
import Corvella.Theme

// Stands for the contact options until the settings' contact sheet gives its own view: shows the view's name,
// as the router's placeholder does for a screen not built yet.
Item {
    objectName: "ContactSheetPlaceholder"
    property var linkOpener: null

    Text {
        anchors.centerIn: parent
        width: parent.width - 32
        text: "ContactSheetBody"
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        color: AppTheme.colors.textSecondary
        font: AppTheme.bodyMedium.font
    }
}
