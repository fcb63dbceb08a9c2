import QtQuick
import QtQuick.Layouts
import Corvella.Theme

// Stands in for the note page's ask bar: the bar's leading element in front of an empty field.
Rectangle {
    id: root

    property Component leading: null

    implicitHeight: 60
    color: AppTheme.colors.surface

    RowLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8
        Loader {
            sourceComponent: root.leading
            visible: root.leading !== null
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            radius: height / 2
            color: AppTheme.components.fieldFill
            border.color: AppTheme.components.fieldBorder
        }
    }
}
