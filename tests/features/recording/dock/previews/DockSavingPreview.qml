import QtQuick
import Corvella.Theme
import Corvella.RecorderPanel
import "../../recorder_panel/previews"

// A finish saving the take: in a wide window the saving bar stands alone along the bottom.
Rectangle {
    color: AppTheme.colors.pageBackground

    SavingBar {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        model: PanelPreviewModel {}
    }
}
