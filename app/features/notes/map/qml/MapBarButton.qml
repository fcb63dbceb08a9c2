import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.Widgets
import Corvella.NoteMap

// One button of a map bar: an icon, an optional caption, and a tooltip naming its keys.
Rectangle {
    id: button

    property string label: ""
    property var keys: []
    property url icon
    property string caption: ""
    property bool active: false
    property bool compact: false
    // A caption whose digits change (a zoom percentage) keeps at least the width of this text, so the bar does
    // not twitch as it counts: Qt Quick here has no way to ask the font for tabular figures.
    property string captionSample: ""
    signal tapped()

    readonly property real side: compact ? 26 : 36
    implicitWidth: caption !== "" ? Math.max(side, content.implicitWidth + 18) : side
    implicitHeight: side
    radius: 10
    color: active ? AppTheme.colors.surfaceContainerHighest : "transparent"
    border.width: active ? 1 : 0
    border.color: AppTheme.colors.outline

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: button.tapped()

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 5
        TintedIcon {
            source: button.icon
            width: button.compact ? 16 : 19
            height: width
            sourceSize: Qt.size(width, height)
            color: button.active ? AppTheme.colors.onSurface : AppTheme.colors.textSecondary
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            visible: button.caption !== ""
            width: Math.max(implicitWidth, steady.advanceWidth)
            horizontalAlignment: Text.AlignHCenter
            text: button.caption
            color: AppTheme.colors.onSurface
            font: AppTheme.font(AppTheme.labelLarge.font.pixelSize, button.active ? Font.DemiBold : Font.Medium)
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    TextMetrics {
        id: steady
        text: button.captionSample
        font: AppTheme.font(AppTheme.labelLarge.font.pixelSize, button.active ? Font.DemiBold : Font.Medium)
    }

    TapHandler { onTapped: button.tapped() }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    ToolTip.visible: hover.hovered
    ToolTip.delay: 300
    ToolTip.text: MapChrome.tooltip(label, keys)
}
