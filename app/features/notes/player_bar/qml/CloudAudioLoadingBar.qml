import QtQuick
import QtQuick.Layouts
import Corvella.L10n
import Corvella.Theme
import Corvella.NotePlayerBar

// The recording is being fetched from the cloud: a card with the percentage once it is known.
Rectangle {
    id: root

    // 0 to 1; below 0 while unknown.
    property real progress: -1
    property bool reducedMotion: false

    implicitHeight: column.implicitHeight + 24
    radius: 16
    color: AppTheme.components.cardColor
    border.width: 1
    border.color: AppTheme.components.cardBorder

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10

        RowLayout {
            spacing: 8
            Text {
                text: "⤓"
                font.pixelSize: 18
                color: PlayerBarTexts.accent()
                Accessible.ignored: true
            }
            Text {
                Layout.fillWidth: true
                text: L10n.text("Loading voice memo…", "အသံမှတ်စုကို ဖွင့်နေပါတယ်…")
                color: AppTheme.colors.textPrimary
                font.pixelSize: 14
                elide: Text.ElideRight
            }
            Text {
                objectName: "percentText"
                visible: root.progress >= 0
                text: PlayerBarTexts.percent(root.progress)
                color: AppTheme.colors.textSecondary
                font.pixelSize: 13
            }
        }
        ProgressLine {
            Layout.fillWidth: true
            lineHeight: 4
            value: Math.max(0, root.progress)
            indeterminate: root.progress < 0
            reducedMotion: root.reducedMotion
        }
    }
}
