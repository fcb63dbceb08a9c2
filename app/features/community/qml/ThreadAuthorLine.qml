import QtQuick
import Corvella.Theme
import Corvella.Widgets

// Who wrote a post or reply and how long ago: the avatar, the name ("Member" without one) and the age. The name
// takes its own width and gives way (elided) only where the line is too short for it and the age.
//
// Placed by hand rather than by a row layout: every reply tile shows one, and a layout's size hints cost more
// than three pieces in a row need.
Item {
    id: line

    property var author: ({})

    readonly property real nameNaturalWidth: Math.ceil(name.implicitWidth)

    implicitWidth: avatar.width + 6 + nameNaturalWidth + 6 + age.implicitWidth + 6
    implicitHeight: avatar.height

    AppAvatar {
        id: avatar
        diameter: 24
        name: line.author.avatarName || ""
        source: line.author.avatarUrl || ""
    }
    Text {
        id: name
        objectName: "threadAuthorName"
        x: avatar.width + 6
        y: Math.round((line.height - height) / 2)
        // Whole pixels: a name a fraction wider than the width it is given elides.
        width: Math.max(0, Math.min(line.nameNaturalWidth, line.width - x - 6 - age.implicitWidth - 6))
        text: line.author.name || ""
        textFormat: Text.PlainText
        font: AppTheme.bodySmall.font
        color: AppTheme.colors.textPrimary
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    Text {
        id: age
        x: name.x + name.width + 6
        y: Math.round((line.height - height) / 2)
        text: "· " + (line.author.age || "")
        textFormat: Text.PlainText
        font: AppTheme.bodySmall.font
        color: AppTheme.community.muted
    }
}
