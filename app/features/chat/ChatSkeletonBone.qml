import QtQuick
import Corvella.Theme

// One placeholder bar of a loading list, in a faint neutral colour; as wide as offered when no width is set.
Rectangle {
    property real boneWidth: -1

    width: boneWidth >= 0 ? boneWidth : (parent ? parent.width : 0)
    height: 14
    radius: 6
    color: AppTheme.dark ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(0, 0, 0, 0.07)
    Accessible.ignored: true
}
