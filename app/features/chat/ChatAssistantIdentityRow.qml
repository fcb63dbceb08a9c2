import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Chat

// The avatar, "Corvella AI" and, when a time is given, its time of day in the muted colour.
Row {
    id: row

    // A date, or undefined for none.
    property var time: undefined

    spacing: 8

    ChatAiAvatar {
        anchors.verticalCenter: parent.verticalCenter
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: "Corvella AI"
        color: AppTheme.colors.onSurface
        font.pixelSize: Math.round(13 * AppTheme.textScale)
        font.weight: Font.DemiBold
    }
    Text {
        objectName: "chatIdentityTime"
        anchors.verticalCenter: parent.verticalCenter
        visible: text !== ""
        text: row.time ? ChatViews.timeOfDay(row.time) : ""
        color: AppTheme.colors.textSecondary
        font.pixelSize: Math.round(12 * AppTheme.textScale)
    }
}
