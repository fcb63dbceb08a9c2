import QtQuick
import Corvella.Theme
import Corvella.Onboarding

// The language welcome dialog over a page, for the screen renderer.
Rectangle {
    id: page
    color: AppTheme.colors.pageBackground

    LanguageWelcomeDialog {
        id: dialog
        closePolicy: 0
    }
    Component.onCompleted: dialog.open()
}
