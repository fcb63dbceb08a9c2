import QtQuick
import Corvella.Widgets

// The teal disc above a capture screen's heading; screen readers skip it.
IconDisc {
    property string icon: ""

    diameter: 52
    iconSize: 26
    tone: DialogStyle.Teal
    iconText: icon
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    Accessible.ignored: true
}
