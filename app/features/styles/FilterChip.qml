import QtQuick
import Corvella.Styles
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// One filter chip: a fully rounded pill, tinted and outlined with the accent colour when selected, in a tap
// area at least 44 high.
PillTapTarget {
    id: chip

    property string label: ""
    property bool selected: false
    signal tapped()

    readonly property color accent: StylesScreenLook.accent(AppTheme.dark)

    accessibleLabel: label
    tapAction: () => chip.tapped()
    Accessible.checkable: true
    Accessible.checked: selected

    Rectangle {
        implicitWidth: chipText.implicitWidth + 28
        // A fixed height: Burmese labels take their taller line without making the row's chips uneven.
        implicitHeight: 34
        radius: height / 2
        color: chip.selected ? StyleLook.faint(chip.accent, 0.14) : AppTheme.components.chipBackground
        border.width: 1
        border.color: chip.selected ? chip.accent : AppTheme.components.cardBorder

        Text {
            id: chipText
            anchors.centerIn: parent
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            text: chip.label
            maximumLineCount: 1
            font: AppTheme.font(13, chip.selected ? Font.Bold : Font.Normal)
            color: chip.selected ? chip.accent : AppTheme.components.chipLabel
            lineHeightMode: Text.ProportionalHeight
            lineHeight: L10n.lineHeight(LineSpacing.FilterChipLabel, text)
        }
    }
}
