import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.Theme
import Corvella.Widgets

// An empty list: a muted disc with the icon, the title, the subtitle when there is one, and an outlined
// button when both its label and what it does are given.
ColumnLayout {
    id: empty

    property string title: ""
    property string subtitle: ""
    property url icon: Qt.resolvedUrl("icons/empty.svg")
    property string actionLabel: ""
    property var action: null

    spacing: 10

    Rectangle {
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: 64
        implicitHeight: 64
        radius: 32
        color: AppTheme.colors.surfaceContainerHighest
        TintedIcon {
            anchors.centerIn: parent
            width: 30
            height: 30
            source: empty.icon
            color: AppTheme.colors.textSecondary
        }
    }
    Text {
        Layout.alignment: Qt.AlignHCenter
        Layout.maximumWidth: 420
        text: empty.title
        font: AppTheme.titleMedium.font
        color: AppTheme.colors.textPrimary
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }
    Text {
        Layout.alignment: Qt.AlignHCenter
        Layout.maximumWidth: 420
        visible: empty.subtitle !== ""
        text: empty.subtitle
        font: AppTheme.bodySmall.font
        color: AppTheme.colors.textSecondary
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }
    Button {
        objectName: "communityEmptyAction"
        Layout.alignment: Qt.AlignHCenter
        Layout.minimumHeight: 44
        visible: empty.actionLabel !== "" && typeof empty.action === "function"
        flat: false
        text: empty.actionLabel
        onClicked: empty.action()
    }
}
