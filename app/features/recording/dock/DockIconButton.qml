import QtQuick
import Corvella.Widgets

// The kit's round icon button at the dock's button height. A click leaves the keyboard focus on the bar, so
// that Space keeps pausing and resuming after a button was used.
AppBarIcon {
    implicitWidth: 36
    implicitHeight: 36
    focusPolicy: Qt.TabFocus
}
