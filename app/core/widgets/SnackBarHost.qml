import QtQuick
import Corvella.Widgets
import Corvella.Theme

// Shows the window's toasts and undo offers as a floating bar at the bottom. Place one over the app's pages;
// AppToast finds it from any item of the window. Only the bar takes pointer events.
Item {
    id: root

    readonly property alias messenger: messenger
    readonly property var bar: messenger.showing ? messenger.current : null
    // Tests and previews may stop the strip from moving.
    property bool reducedMotion: false

    SnackBarMessenger {
        id: messenger
        host: root
    }

    Rectangle {
        id: barCard
        objectName: "snackBar"
        z: 100
        visible: messenger.showing
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        width: Math.min(parent.width - 24, 560)
        height: loader.implicitHeight + 28
        radius: 8
        color: AppTheme.components.snackBarBackground
        opacity: visible ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 150 } }

        // Swallows taps so they do not reach the page under the bar.
        MouseArea { anchors.fill: parent }

        Loader {
            id: loader
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            // Built only while a bar shows (the card is hidden otherwise), so none is made as the app starts.
            active: messenger.showing
            sourceComponent: root.bar && (root.bar.kind === AppToast.Undo || root.bar.kind === AppToast.Action) ? undoBar : toast
        }
    }

    Component {
        id: toast
        Row {
            objectName: "toastRow"
            spacing: 10
            readonly property int kind: root.bar ? root.bar.kind : AppToast.Error
            Text {
                objectName: "toastIcon"
                anchors.verticalCenter: parent.verticalCenter
                width: 18
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 16
                font.bold: true
                text: parent.kind === AppToast.Success ? "\u2713"
                      : parent.kind === AppToast.Offline ? "\u2601"
                      : parent.kind === AppToast.Blocked ? "\u{1F512}" : "!"
                color: parent.kind === AppToast.Success ? AppTheme.colors.success
                       : parent.kind === AppToast.Error ? AppTheme.colors.error : AppTheme.colors.warning
            }
            Text {
                objectName: "toastText"
                anchors.verticalCenter: parent.verticalCenter
                width: loader.width - 28
                // Toasts quote what people typed and dictated: never read as markup.
                textFormat: Text.PlainText
                text: root.bar ? root.bar.message : ""
                color: AppTheme.components.snackBarText
                font: PopupText.plain(AppTheme.bodyMedium.font)
                wrapMode: Text.Wrap
            }
        }
    }

    Component {
        id: undoBar
        UndoSnackBar {
            message: root.bar ? root.bar.message : ""
            subtitle: root.bar ? root.bar.subtitle : ""
            actionText: root.bar ? root.bar.actionText : ""
            serial: root.bar ? root.bar.serial : 0
            durationMs: root.bar ? root.bar.durationMs : 6000
            icon: root.bar ? root.bar.icon : ""
            persistent: root.bar ? root.bar.persistent : false
            reducedMotion: root.reducedMotion
            onActionTapped: messenger.tapAction()
        }
    }
}
