import QtQuick
import QtQuick.Templates as T
import Corvella.Styles
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// A card's star: filled in the accent colour for the default style, outlined and grey for any other, in a
// 44 by 44 tap area.
T.AbstractButton {
    id: star

    property bool isDefault: false
    readonly property string tip: isDefault ? L10n.text("Default style", "မူလပုံစံ") : L10n.text("Set as default", "မူလအဖြစ် သတ်မှတ်မယ်")

    implicitWidth: 44
    implicitHeight: 44
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: tip
    background: Rectangle {
        radius: 22
        color: star.hovered && star.enabled ? AppTheme.components.listSelection : "transparent"
    }
    contentItem: Text {
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: star.isDefault ? "\u2605" : "\u2606"
        font.pixelSize: 22
        color: star.isDefault ? StylesScreenLook.accent(AppTheme.dark) : AppTheme.colors.textSupporting
        opacity: star.enabled || star.isDefault ? 1 : 0.45
    }
    ToolTipArea { anchors.fill: parent; text: star.tip }
}
