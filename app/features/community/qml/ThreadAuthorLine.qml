import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.Widgets

// Who wrote a post or reply and how long ago: the avatar, the name ("Member" without one) and the age.
RowLayout {
    id: line

    property var author: ({})

    spacing: 6
    AppAvatar {
        Layout.preferredWidth: 24
        Layout.preferredHeight: 24
        diameter: 24
        name: line.author.avatarName || ""
        source: line.author.avatarUrl || ""
    }
    Text {
        Layout.fillWidth: true
        Layout.maximumWidth: implicitWidth
        text: line.author.name || ""
        textFormat: Text.PlainText
        font: AppTheme.bodySmall.font
        color: AppTheme.colors.textPrimary
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    Text {
        text: "· " + (line.author.age || "")
        textFormat: Text.PlainText
        font: AppTheme.bodySmall.font
        color: AppTheme.community.muted
    }
    Item { Layout.fillWidth: true }
}
