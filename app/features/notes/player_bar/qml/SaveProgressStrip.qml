import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.Theme

// The recording's playback copy being made or its upload under way, with its progress when known.
ColumnLayout {
    id: root

    required property var row
    property bool reducedMotion: false

    spacing: 6

    RowLayout {
        spacing: 6
        Text {
            text: "✦"
            font.pixelSize: 14
            color: AppTheme.colors.primary
            Accessible.ignored: true
        }
        Text {
            objectName: "saveStripLabel"
            Layout.fillWidth: true
            text: root.row.saveLabel
            font.pixelSize: 13
            color: AppTheme.colors.textSecondary
        }
    }
    ProgressBar {
        Layout.fillWidth: true
        implicitHeight: 4
        from: 0
        to: 1
        value: Math.max(0, root.row.saveProgress)
        indeterminate: root.row.saveProgress < 0 && !root.reducedMotion
    }
}
