import QtQuick
import Corvella.Theme
import Corvella.Onboarding

// The survey sheet with a use case and a source chosen, for the screen renderer.
Rectangle {
    color: AppTheme.colors.pageBackground

    PostSignupPreferencesSheet {
        id: sheet
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 560)
        height: parent.height
        Component.onCompleted: {
            sheet.model.toggleUseCase("meetings")
            sheet.model.toggleUseCase("lectures")
            sheet.model.chooseSource("friend")
        }
    }
}
