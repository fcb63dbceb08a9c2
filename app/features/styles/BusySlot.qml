import QtQuick
import Corvella.Styles
import Corvella.Theme
import Corvella.Widgets

// A progress ring of 18 in a 44 by 44 box, in the place of a star while that style's default is saved.
Item {
    implicitWidth: 44
    implicitHeight: 44
    Spinner {
        anchors.centerIn: parent
        width: 18; height: 18
        color: StylesScreenLook.accent(AppTheme.dark)
        running: parent.visible
    }
}
