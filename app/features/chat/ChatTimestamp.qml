import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Chat

// The time separator above a message: "just now", "5m ago" ... or the date, in the muted colour. Centred by
// the list that places it.
Text {
    property var time

    objectName: "chatTimestamp"
    // The language is read so that the words follow a switch.
    text: time && L10n.languageCode !== "" ? ChatViews.formatTime(time) : ""
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    color: AppTheme.colors.textSecondary
    font.pixelSize: Math.round(11 * AppTheme.textScale)
}
