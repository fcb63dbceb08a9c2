import QtQuick
import Corvella.Theme
import Corvella.Onboarding

// The what's-new sheet with sample notes and connected apps: three rows, each with "Try it", for the screen renderer.
Rectangle {
    color: AppTheme.colors.pageBackground

    WhatsNewSheet {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        width: Math.min(parent.width, 560)
        height: implicitHeight
        rows: WhatsNewTexts.rows(true, true, true)
    }
}
