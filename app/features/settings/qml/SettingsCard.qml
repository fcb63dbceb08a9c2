import QtQuick
import Corvella.Theme
import Corvella.Widgets

// A rounded card of a settings page; with a tapAction the whole card is one button.
Rectangle {
    id: card

    property var tapAction: null
    property string accessibleName: ""
    default property alias content: column.data

    implicitHeight: column.implicitHeight
    radius: 14
    color: AppTheme.colors.surface
    border.width: 1
    border.color: AppTheme.colors.outline
    clip: true
    opacity: enabled ? 1 : 0.6

    activeFocusOnTab: card.tapAction !== null
    Accessible.role: card.tapAction !== null ? Accessible.Button : Accessible.Pane
    Accessible.name: card.accessibleName
    Accessible.onPressAction: card.activate()
    Keys.onReturnPressed: card.activate()
    Keys.onSpacePressed: card.activate()

    function activate() {
        if (card.enabled && card.tapAction)
            card.tapAction()
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.colors.onSurface
        opacity: tap.pressed ? 0.08 : hover.hovered || card.activeFocus ? 0.04 : 0
        visible: card.tapAction !== null
    }

    HoverHandler { id: hover; enabled: card.tapAction !== null; cursorShape: Qt.PointingHandCursor }
    TapHandler { id: tap; enabled: card.tapAction !== null && card.enabled; onTapped: card.activate() }

    Column {
        id: column
        width: parent.width
    }
}
