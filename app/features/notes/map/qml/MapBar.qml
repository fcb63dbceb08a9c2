import QtQuick
import Corvella.Theme

// A floating bar around a row of map controls: rounded, a nearly opaque surface with a thin border.
Rectangle {
    id: bar

    default property alias content: row.data
    property real spacing: 2

    implicitWidth: row.implicitWidth + 10
    implicitHeight: row.implicitHeight + 10
    radius: 14
    color: Qt.rgba(AppTheme.colors.surface.r, AppTheme.colors.surface.g, AppTheme.colors.surface.b, 0.92)
    border.width: 1
    border.color: AppTheme.colors.outline

    Row {
        id: row
        x: 5
        y: 5
        spacing: bar.spacing
    }
}
