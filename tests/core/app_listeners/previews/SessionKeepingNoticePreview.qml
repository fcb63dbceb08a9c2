import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.AppListeners

// The notice of a sign-in that cannot be kept past this run, over a page, as the app shows it; for the
// screen renderer.
Rectangle {
    id: page
    width: 420
    height: 800
    color: AppTheme.colors.pageBackground

    Text {
        x: 24
        y: 24
        text: "Notes"
        color: AppTheme.colors.onSurface
        font.pixelSize: 28
        font.bold: true
    }

    SessionKeepingNoticeModel {
        id: notice
        context: page
    }

    SnackBarHost {
        anchors.fill: parent
        reducedMotion: true
    }

    Component.onCompleted: AppToast.error(page, notice.text)
}
