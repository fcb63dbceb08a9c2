import QtQuick
import QtQuick.Layouts
import Corvella.L10n
import Corvella.Theme
import Corvella.Widgets
import Corvella.NotePlayerBar

// Under the full bar: before a transcription the storage line, the mode choice, the last failure and the
// transcribe button; during one the working row; for a failed note only the storage line. Each state has its
// own key and a change of state cross-fades.
Item {
    id: root

    required property var row
    property bool reducedMotion: false

    signal transcribePressed()
    signal cancelPressed()
    signal removedTapped()

    readonly property string key: row.rowKey
    implicitHeight: stateLoader.item ? stateLoader.item.implicitHeight + 8 : 0

    Loader {
        id: stateLoader
        objectName: "contextRowState"
        y: 8
        width: root.width
        sourceComponent: root.key === "working" ? working : root.key === "player-only" ? playerOnly : pre
        onSourceComponentChanged: if (!root.reducedMotion) fadeIn.restart()
        NumberAnimation {
            id: fadeIn
            target: stateLoader
            property: "opacity"
            from: 0
            to: 1
            duration: 180
            easing.type: Easing.OutQuad
        }
    }

    Component {
        id: working
        WorkingRow {
            objectName: "workingRow"
            row: root.row
            reducedMotion: root.reducedMotion
            onCancelPressed: root.cancelPressed()
        }
    }

    Component {
        id: storage
        Item {
            implicitHeight: root.row.showsSaveStrip ? strip.implicitHeight : where.implicitHeight
            SaveProgressStrip {
                id: strip
                visible: root.row.showsSaveStrip
                width: parent.width
                row: root.row
                reducedMotion: root.reducedMotion
            }
            AudioWhereRow {
                id: where
                visible: !root.row.showsSaveStrip && line !== ""
                width: parent.width
                row: root.row
                onRemovedTapped: root.removedTapped()
            }
        }
    }

    Component {
        id: playerOnly
        Loader {
            objectName: "playerOnlyRow"
            sourceComponent: storage
        }
    }

    Component {
        id: pre
        ColumnLayout {
            objectName: root.key === "pre-error" ? "preErrorRow" : "preRow"
            spacing: 8

            Loader {
                Layout.fillWidth: true
                sourceComponent: storage
            }
            ColumnLayout {
                objectName: "tierSelector"
                visible: root.row.showsModeSelector
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: 280
                spacing: 4
                SegmentedToggle {
                    objectName: "modeToggle"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 280
                    options: root.row.modeOptions.map(label => ({ label: label }))
                    selectedIndex: root.row.summaryMode ? 1 : 0
                    changeAction: index => root.row.chooseMode(index)
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: root.row.modeHint
                    wrapMode: Text.Wrap
                    font.pixelSize: 12
                    color: AppTheme.colors.textSecondary
                    lineHeightMode: Text.FixedHeight
                    lineHeight: Math.round(font.pixelSize * L10n.lineHeight(LineSpacing.SmallPrint, text))
                }
            }
            RowLayout {
                visible: root.row.errorText !== ""
                Layout.fillWidth: true
                spacing: 6
                Text {
                    Layout.alignment: Qt.AlignTop
                    text: "⚠"
                    font.pixelSize: 16
                    color: PlayerBarTexts.errorIcon(AppTheme.dark)
                    Accessible.ignored: true
                }
                Text {
                    objectName: "transcribeErrorText"
                    Layout.fillWidth: true
                    text: root.row.errorText
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: AppTheme.colors.textPrimary
                    lineHeightMode: Text.FixedHeight
                    lineHeight: Math.round(font.pixelSize * L10n.lineHeight(LineSpacing.BoxedMessage, text))
                }
            }
            PillButton {
                objectName: "transcribeButton"
                Layout.fillWidth: true
                implicitHeight: 44
                kind: PillStyle.Primary
                iconText: root.row.errorText !== "" ? "↻" : "✦"
                text: root.row.transcribeLabel
                pressAction: () => root.transcribePressed()
            }
        }
    }
}
