import QtQuick
import Corvella.Theme
import Corvella.SignOut

// The session-expired dialog over a page, with the note on unsent work, for the screen renderer.
Rectangle {
    id: page
    width: 390
    height: 844
    color: AppTheme.colors.pageBackground

    Text {
        x: 24
        y: 24
        text: "Notes"
        color: AppTheme.colors.onSurface
        font.pixelSize: 28
        font.bold: true
    }

    SessionExpiredDialog {
        hasUnsentWork: true
        Component.onCompleted: open()
    }
}
