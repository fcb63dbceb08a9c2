import QtQuick
import Corvella.Theme
import Corvella.Widgets

// The assistant's avatar: a sparkle on a soft tile of the primary colour.
Rectangle {
    property real boxSize: 24
    property real iconSize: 14

    width: boxSize
    height: boxSize
    radius: boxSize / 3
    color: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.14)
    Accessible.ignored: true

    TintedIcon {
        anchors.centerIn: parent
        width: parent.iconSize
        height: parent.iconSize
        sourceSize: Qt.size(width, height)
        source: Qt.resolvedUrl("icons/sparkle.svg")
        color: AppTheme.colors.primary
    }
}
