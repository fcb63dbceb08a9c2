import QtQuick
import QtQuick.Layouts
import Corvella.L10n
import Corvella.Theme
import Corvella.Widgets
import Corvella.NotePlayerBar

// Plays one note's recording. Without a dock it is a card of its own (the full bar, the collapsed bar, or a
// cloud state); with a dock builder it becomes the page's footer: the builder's ask bar below, with the
// bar's chip as its leading element and the controls folding out above it.
Item {
    id: root

    // The note's row as the backend returns it.
    property var note: ({})
    // Makes the ask bar; its item takes the bar's chip through `property Component leading`.
    property Component dockBuilder: null
    // A transcription of the note runs, as the page knows it; the bar follows the note's transcription too.
    property bool transcribing: false
    // In place of the bar's own context row (previews, tests).
    property Component contextRow: null
    property var trimAction: null

    readonly property alias model: barModel
    readonly property string view: barModel.view

    // The "Audio removed" chip was tapped: the page explains what happened to the recording.
    signal audioRemovedTapped()

    implicitWidth: 360
    implicitHeight: content.item ? content.item.implicitHeight : 0

    VoiceMemoPlayerBarModel {
        id: barModel
        noteRow: root.note
        hasDock: root.dockBuilder !== null
        transcribing: root.transcribing
    }

    PlaybackProps {
        id: playback
        noteId: barModel.noteId
        audioPath: barModel.audioPath
        positionMs: barModel.positionMs
        durationMs: barModel.durationMs
        isPlaying: barModel.isPlaying
        speed: barModel.speed
        reducedMotion: barModel.reducedMotion
        onTogglePlay: barModel.togglePlay()
        onSeek: position => barModel.seek(position)
        onBack: barModel.back()
        onForward: barModel.forward()
        onSpeedChosen: value => barModel.setSpeed(value)
    }

    // The cancel button of a running transcription: asks first.
    function confirmCancelTranscription() {
        ConfirmDialog.show(root, {
            title: L10n.text("Cancel transcription?", "စာသားပြောင်းတာ ရပ်မလား။"),
            message: barModel.row.cancelMessage(),
            confirmLabel: L10n.text("Cancel transcription", "စာသားပြောင်းတာ ရပ်မယ်"),
            cancelLabel: L10n.text("Keep going", "ဆက်လုပ်မယ်", "player bar"),
            iconText: "⊘",
            iconColor: AppTheme.colors.error,
            isDestructive: true
        }).then(confirmed => { if (confirmed) barModel.row.cancelConfirmed() })
    }
    function showAnotherInProgressDialog() {
        oneAtATime.createObject(root).open()
    }
    function showAudioRemovedInfo(keptHere) {
        removedInfo.createObject(root, { row: barModel.row, keptHere: keptHere === true }).open()
    }

    Connections {
        target: barModel.row
        function onAnotherInProgress() { root.showAnotherInProgressDialog() }
    }
    Component {
        id: oneAtATime
        OneAtATimeDialog { onClosed: destroy() }
    }
    Component {
        id: removedInfo
        AudioRemovedDialog { onClosed: destroy() }
    }
    Component {
        id: compactWhere
        AudioWhereRow {
            row: barModel.row
            showSaved: false
            onRemovedTapped: root.showAudioRemovedInfo(true)
        }
    }
    Component {
        id: ownContextRow
        ContextRow {
            objectName: "contextRow"
            row: barModel.row
            reducedMotion: barModel.reducedMotion
            onTranscribePressed: barModel.row.transcribe()
            onCancelPressed: root.confirmCancelTranscription()
            onRemovedTapped: root.showAudioRemovedInfo(true)
        }
    }

    readonly property string errorText: barModel.fetch === "failed"
                                        ? PlayerBarTexts.fetchError(barModel.fetchError, L10n.languageCode) : ""

    Loader {
        id: content
        width: root.width
        sourceComponent: root.dockBuilder ? dock : standalone
    }

    // ---- Without a dock --------------------------------------------------------------------------------
    Component {
        id: standalone
        Loader {
            sourceComponent: {
                switch (barModel.view) {
                case "expanded": return expandedBar
                case "collapsed": return collapsedBar
                case "cloudLoading": return loadingBar
                case "cloudError": return errorBar
                case "cloudChip": return chipCard
                case "removed": return removedCard
                }
                return null
            }
        }
    }

    // ---- The dock ----------------------------------------------------------------------------------------
    Component {
        id: dock
        Rectangle {
            objectName: "dockShell"
            color: AppTheme.colors.surface
            implicitHeight: dockColumn.implicitHeight
            onHeightChanged: Qt.callLater(report)
            onWidthChanged: Qt.callLater(report)
            Component.onCompleted: Qt.callLater(report)
            function report() { barModel.dockLaidOut(width, height) }

            ColumnLayout {
                id: dockColumn
                width: parent.width
                spacing: 0
                Loader {
                    Layout.fillWidth: true
                    sourceComponent: {
                        switch (barModel.view) {
                        case "dock": return dockPlayback
                        case "cloudChip": return cloudStrip
                        case "removed": return removedEdge
                        case "expanded":
                        case "cloudLoading":
                        case "cloudError": return paddedBar
                        }
                        return null
                    }
                }
                Loader {
                    id: askBar
                    Layout.fillWidth: true
                    sourceComponent: root.dockBuilder
                    Binding {
                        target: askBar.item
                        property: "leading"
                        when: askBar.item !== null
                        value: {
                            switch (barModel.view) {
                            case "dock": return playChip
                            case "cloudChip": return cloudChip
                            case "removed": return removedChip
                            }
                            return null
                        }
                    }
                }
            }
        }
    }

    // A bar of its own inside the dock, clear of its edges.
    Component {
        id: paddedBar
        Item {
            implicitHeight: padded.implicitHeight + 12
            Loader {
                id: padded
                anchors { left: parent.left; right: parent.right; top: parent.top }
                anchors { leftMargin: 16; rightMargin: 16; topMargin: 8 }
                sourceComponent: barModel.view === "expanded" ? expandedBar
                               : barModel.view === "cloudLoading" ? loadingBar : errorBar
            }
        }
    }

    // ---- The presentations -------------------------------------------------------------------------------
    Component {
        id: expandedBar
        ExpandedBar {
            objectName: "expandedBar"
            props: playback
            busy: barModel.busy
            trimmed: barModel.trimmed
            contextRow: root.contextRow ? root.contextRow : ownContextRow
            trimAction: root.trimAction
        }
    }
    Component {
        id: collapsedBar
        CollapsedBar {
            objectName: "collapsedBar"
            props: playback
            audioWhereRow: compactWhere
        }
    }
    Component {
        id: dockPlayback
        DockPlayback {
            objectName: "dockPlayback"
            props: playback
            audioWhereRow: compactWhere
            expanded: barModel.dockExpanded
            onCollapse: barModel.dockExpanded = false
        }
    }
    Component {
        id: playChip
        DockPlayChip {
            objectName: "dockPlayChip"
            isPlaying: barModel.isPlaying
            positionMs: barModel.positionMs
            durationMs: barModel.durationMs
            dockExpanded: barModel.dockExpanded
            onTapped: barModel.tapChip()
            onToggleDock: barModel.toggleDock()
        }
    }
    Component {
        id: loadingBar
        CloudAudioLoadingBar {
            objectName: "cloudLoadingBar"
            progress: barModel.fetchProgress
            reducedMotion: barModel.reducedMotion
        }
    }
    Component {
        id: errorBar
        CloudAudioErrorBar {
            objectName: "cloudErrorBar"
            text: root.errorText
            onRetry: barModel.retryDownload(false)
        }
    }
    Component {
        id: cloudChip
        DockCloudChip {
            objectName: "dockCloudChip"
            noteDurationMs: barModel.noteDurationMs
            downloading: barModel.fetch === "downloading"
            progress: barModel.fetchProgress
            onDownload: barModel.downloadAndPlay()
            onCancel: barModel.cancelDownload()
        }
    }
    Component {
        id: chipCard
        Item {
            implicitHeight: card.implicitHeight + (barModel.inlineCard ? 8 : 0)
            FloatingAudioCard {
                id: card
                objectName: "cloudChipCard"
                inlineCard: barModel.inlineCard
                chip: cloudChip
                errorText: root.errorText
                onRetry: barModel.retryDownload(true)
            }
        }
    }
    Component {
        id: cloudStrip
        DockCloudStrip {
            objectName: "dockCloudStrip"
            downloading: barModel.fetch === "downloading"
            progress: barModel.fetchProgress
            errorText: root.errorText
            reducedMotion: barModel.reducedMotion
            onRetry: barModel.retryDownload(true)
        }
    }
    Component {
        id: removedChip
        AudioRemovedChip {
            objectName: "audioRemovedChip"
            onTapped: {
                root.audioRemovedTapped()
                root.showAudioRemovedInfo(false)
            }
        }
    }
    Component {
        id: removedCard
        FloatingAudioCard {
            objectName: "audioRemovedCard"
            chip: removedChip
        }
    }
    Component {
        id: removedEdge
        DockEdge {
            value: 0
        }
    }
}
