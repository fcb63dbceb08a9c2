import QtQuick
import Corvella.Styles
import Corvella.Theme
import Corvella.L10n

// The level mark of a style: its label in the level colour's foreground shade on its background tint.
Rectangle {
    id: chip

    property string label: ""
    // "LOW", "MEDIUM", "HIGH", or "" for a level outside the table.
    property string levelKey: ""
    readonly property color tone: StylesScreenLook.levelColour(levelKey)

    implicitWidth: text.implicitWidth + 12
    implicitHeight: 20
    radius: 6
    color: AppTheme.accentBg(tone)

    Text {
        id: text
        anchors.centerIn: parent
        height: parent.height
        verticalAlignment: Text.AlignVCenter
        text: chip.label
        maximumLineCount: 1
        font: AppTheme.font(11, Font.DemiBold)
        color: AppTheme.accentFg(chip.tone)
        lineHeightMode: Text.ProportionalHeight
        lineHeight: L10n.lineHeight(LineSpacing.PillLabel, text.text)
    }
}
