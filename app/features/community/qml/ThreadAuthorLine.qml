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
        objectName: "threadAuthorName"
        Layout.fillWidth: true
        // Whole pixels: the layout rounds the width it gives, and a name a fraction wider than that elides.
        Layout.preferredWidth: Math.ceil(implicitWidth)
        Layout.maximumWidth: Math.ceil(implicitWidth)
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
