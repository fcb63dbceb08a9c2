import QtQuick
import Corvella.Theme
import Corvella.Widgets

// A choice row of the settings list: an icon and a title marked as a heading, with a segmented control below.
Item {
    id: row

    property url iconSource
    property string title: ""
    property var segments: []
    property var selectedValue
    property var changeAction: null

    implicitHeight: column.implicitHeight + 24

    Column {
        id: column
        x: 16
        y: 12
        width: parent.width - 32
        spacing: 10

        Row {
            spacing: 14
            Rectangle {
                width: 38
                height: 38
                radius: 19
                color: AppTheme.colors.surfaceContainerHighest
                TintedIcon {
                    anchors.centerIn: parent
                    width: 20
                    height: 20
                    source: row.iconSource
                    color: AppTheme.colors.primary
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: row.title
                font: AppTheme.bodyLarge.font
                color: AppTheme.colors.textPrimary
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
        }
        SettingsSegmentedControl {
            width: parent.width
            segments: row.segments
            selectedValue: row.selectedValue
            changeAction: row.changeAction
        }
    }
}
