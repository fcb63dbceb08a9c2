import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// The app bar of a settings page: a back button unless the page is the root of the settings pane, and the
// title.
Item {
    id: bar

    property string title: ""
    property bool showBack: true
    signal back()

    height: 56

    AppBarIcon {
        id: backButton
        objectName: bar.objectName + "Back"
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        visible: bar.showBack
        iconSource: Qt.resolvedUrl("icons/arrow-back.svg")
        tooltip: L10n.text("Back", "နောက်သို့")
        tapAction: () => bar.back()
    }

    Text {
        anchors.left: bar.showBack ? backButton.right : parent.left
        anchors.leftMargin: bar.showBack ? 8 : 20
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: bar.title
        elide: Text.ElideRight
        font: AppTheme.titleLarge.font
        color: AppTheme.colors.textPrimary
        Accessible.role: Accessible.Heading
    }
}
