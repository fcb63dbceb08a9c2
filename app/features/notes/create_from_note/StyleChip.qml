import QtQuick
import Corvella.Theme

// A writing style's chip: a dot in the colour of the style's level (the primary colour for a style without
// one) and its name.
ActionChip {
    property var style: ({})

    objectName: "styleChip"
    showDot: true
    dotColor: style.level ? style.dotColor : AppTheme.colors.primary
    label: style.name || ""
    cached: style.cached === true
}
