import QtQuick
import QtQuick.Layouts
import Corvella.L10n
import Corvella.Theme
import Corvella.Widgets

// A transcription under way: the step rail with its status and estimate, the elapsed time and Cancel.
ColumnLayout {
    id: root

    required property var row
    property bool reducedMotion: false

    signal cancelPressed()

    spacing: 6

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: rail.implicitHeight + 20
        radius: 12
        color: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.08)
        ProgressRail {
            id: rail
            objectName: "workingRail"
            x: 10
            y: 10
            width: parent.width - 20
            steps: root.row.railSteps
            currentIndex: root.row.stepIndex
            status: root.row.statusLabel
            fraction: root.row.railFraction < 0 ? undefined : root.row.railFraction
            trailing: root.row.railTrailing
            reducedMotion: root.reducedMotion
        }
    }
    Loader {
        Layout.alignment: Qt.AlignLeft
        Layout.fillWidth: true
        active: root.row.showsNotifyHint
        source: root.row.notifyHintComponent
    }
    RowLayout {
        Layout.fillWidth: true
        Text {
            objectName: "elapsedLabel"
            Layout.fillWidth: true
            text: root.row.elapsedLabel
            font.pixelSize: 13
            color: AppTheme.colors.textSecondary
        }
        PillButton {
            objectName: "cancelTranscriptionButton"
            implicitHeight: 36
            kind: PillStyle.Text
            iconText: "✕"
            text: L10n.text("Cancel", "မလုပ်တော့ပါ")
            pressAction: () => root.cancelPressed()
        }
    }
}
