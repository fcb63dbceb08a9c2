import QtQuick
import Corvella.Theme
import Corvella.Auth

// A column of rounded bars standing for lines of text: even bars at the base width, odd ones at 0.72 of it.
Column {
    id: root

    property real scaleFactor: 1
    property int count: 4
    property real baseWidth: 28
    property real barHeight: 3
    property real gap: 5
    property color color: WelcomeProofLook.documentLines()
    // Bars from the top that show the highlight colour instead.
    property int lit: 0
    property color litColor: AppTheme.colors.primary

    spacing: gap * scaleFactor

    Repeater {
        model: root.count
        Rectangle {
            required property int index
            width: root.baseWidth * root.scaleFactor * (index % 2 === 0 ? 1 : 0.72)
            height: root.barHeight * root.scaleFactor
            radius: Math.min(9, height / 2)
            color: index < root.lit ? root.litColor : root.color
        }
    }
}
