import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.Widgets

// A card holding a chip and, under it, why its download failed: flat with a thin border in the page, or
// floating with a shadow.
ShadowedCard {
    id: root

    property bool inlineCard: false
    property Component chip: null
    property string errorText: ""

    signal retry()

    implicitWidth: column.implicitWidth + 16
    implicitHeight: column.implicitHeight + 16
    radius: 22
    color: AppTheme.components.cardColor
    shadowColor: inlineCard ? "transparent" : AppTheme.components.cardShadow
    shadowOffset: 3
    shadowBlur: 12

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: "transparent"
        border.width: root.inlineCard ? 1 : 0
        border.color: AppTheme.components.cardBorder
    }
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 8
        spacing: 6
        Loader {
            sourceComponent: root.chip
        }
        FetchErrorRow {
            Layout.fillWidth: true
            Layout.preferredWidth: 320
            visible: root.errorText !== ""
            text: root.errorText
            onRetry: root.retry()
        }
    }
}
