import QtQuick
import Corvella.Theme
import Corvella.Widgets

// A tappable row of a settings card: an icon in a 40-pixel circle, a title, a subtitle and a chevron.
Item {
    id: tile

    property url iconSource
    property string title: ""
    property string subtitle: ""
    property var tapAction: null

    implicitHeight: Math.max(64, texts.implicitHeight + 24)
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: tile.title
    Accessible.description: tile.subtitle
    Accessible.onPressAction: tile.activate()
    Keys.onReturnPressed: tile.activate()
    Keys.onSpacePressed: tile.activate()

    function activate() {
        if (tile.enabled && tile.tapAction)
            tile.tapAction()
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
        width: 40
        height: 40
        radius: 20
        color: AppTheme.colors.surfaceContainerHighest
        TintedIcon {
            anchors.centerIn: parent
            width: 22
            height: 22
            source: tile.iconSource
            color: AppTheme.colors.primary
        }
    }

    Column {
        id: texts
        anchors.left: disc.right
        anchors.leftMargin: 14
        anchors.right: chevron.left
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

    TintedIcon {
        id: chevron
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        source: Qt.resolvedUrl("icons/chevron-right.svg")
        color: AppTheme.colors.textSecondary
    }
}
