import QtQuick
import Corvella.Theme
import Corvella.Onboarding

// The language welcome dialog over a page, for the screen renderer.
Rectangle {
    id: page
    color: AppTheme.colors.pageBackground

    Component {
        id: dialog
        LanguageWelcomeDialog {}
    }
    Timer {
        interval: 10
        running: true
        onTriggered: dialog.createObject(page).open()
    }
}
