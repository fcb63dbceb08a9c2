import QtQuick
import Corvella.Theme
import Corvella.Widgets

// A row of the settings list: an icon in a 38-pixel circle, a title, an optional subtitle and badge, and a
// chevron (or another trailing icon, drawn smaller). The row of the page open beside the list is tinted.
Item {
    id: tile

    property url iconSource
    property string title: ""
    property string subtitle: ""
    property string badge: ""
    property url trailingIcon: ""
    property bool selected: false
    property var tapAction: null

    implicitHeight: Math.max(60, texts.implicitHeight + 22)
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: tile.title
    Accessible.description: tile.subtitle
    Accessible.selected: tile.selected
    Accessible.onPressAction: tile.activate()
    Keys.onReturnPressed: tile.activate()
    Keys.onSpacePressed: tile.activate()

    function activate() {
        if (tile.enabled && tile.tapAction)
            tile.tapAction()
    }

    Rectangle {
        objectName: "selectedTint"
        anchors.fill: parent
        color: AppTheme.components.settingsRowSelection
        opacity: tile.selected ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
    }
    Rectangle {
        anchors.fill: parent
        color: AppTheme.colors.onSurface
        opacity: tap.pressed ? 0.08 : hover.hovered || tile.activeFocus ? 0.04 : 0
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { id: tap; onTapped: tile.activate() }

    Rectangle {
        id: disc
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 38
        height: 38
        radius: 19
        color: AppTheme.colors.surfaceContainerHighest
        TintedIcon {
            anchors.centerIn: parent
            width: 20
            height: 20
            source: tile.iconSource
            color: AppTheme.colors.primary
        }
    }

    Column {
        id: texts
        anchors.left: disc.right
        anchors.leftMargin: 14
        anchors.right: badgePill.visible ? badgePill.left : trailing.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text {
            width: parent.width
            text: tile.title
            wrapMode: Text.Wrap
            font: AppTheme.bodyLarge.font
            color: AppTheme.colors.textPrimary
        }
        Text {
            width: parent.width
            visible: text !== ""
            text: tile.subtitle
            wrapMode: Text.Wrap
            font: AppTheme.bodySmall.font
            color: AppTheme.colors.textSecondary
        }
    }

    Rectangle {
        id: badgePill
        objectName: "rowBadge"
        visible: tile.badge !== ""
        anchors.right: trailing.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: badgeText.implicitWidth + 14
        height: badgeText.implicitHeight + 4
        radius: height / 2
        color: AppTheme.colors.warning
        Text {
            id: badgeText
            anchors.centerIn: parent
            text: tile.badge
            font.pixelSize: 11
            font.bold: true
            color: "white"
        }
    }

    TintedIcon {
        id: trailing
        readonly property bool custom: String(tile.trailingIcon) !== ""
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        width: custom ? 16 : 20
        height: width
        source: custom ? tile.trailingIcon : Qt.resolvedUrl("icons/chevron-right.svg")
        color: AppTheme.colors.textSecondary
    }
}
