import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.WindowVisibility
import Corvella.RecordFlow
import Corvella.ShellSideNav
import Corvella.Mac

// The record control at the top of the sidebar: the record pill while nothing is live, the live pill with its
// clock while a take runs, a card while a take or an import is processed or needs a look, and one round
// button in the narrow rail. What each form says and which colour marks a state come from MacRecordSlotLook.
Item {
    id: slot
    objectName: "recordSlot"
    property var shell: null
    property bool rail: false
    // What is live: the app's recording, transcription and import unless one is given (previews and tests
    // give their own).
    property var liveModel: null
    readonly property var live: liveModel ? liveModel : (ownLive.object ? ownLive.object : nothingLive)
    Instantiator {
        id: ownLive
        active: slot.liveModel === null
        delegate: LiveRecordModel {}
    }
    QtObject {
        id: nothingLive
        readonly property bool live: false
        readonly property int status: 0
        readonly property int elapsedSeconds: 0
        readonly property bool silenceAutoPaused: false
        readonly property var progress: undefined
    }

    readonly property int slotState: MacRecordSlotLook.slotStateOf(live.live, live.status)
    readonly property int form: MacRecordSlotLook.form(rail, slotState)
    readonly property bool dark: AppTheme.dark
    readonly property color stateColor: MacRecordSlotLook.stateColor(slotState, dark)
    readonly property string clockText: MacRecordSlotLook.clock(live.elapsedSeconds)
    readonly property bool running: slotState === MacRecordSlotLook.Recording || slotState === MacRecordSlotLook.Paused

    implicitWidth: rail ? 52 : 240
    implicitHeight: loader.item ? loader.item.implicitHeight : 38

    function record() {
        if (shell && shell.state)
            shell.state.recordTap()
    }
    function open() {
        if (shell && shell.state)
            shell.state.togglePanel()
    }

    Loader {
        id: loader
        anchors.left: parent.left
        anchors.right: slot.rail ? undefined : parent.right
        anchors.horizontalCenter: slot.rail ? parent.horizontalCenter : undefined
        sourceComponent: slot.form === MacRecordSlotLook.RailButton ? railButton
                       : slot.form === MacRecordSlotLook.RecordPill ? recordPill
                       : slot.form === MacRecordSlotLook.LivePill ? livePill : statusCard
    }

    Component {
        id: recordPill
        AbstractButton {
            objectName: "macRecordPill"
            implicitHeight: 38
            hoverEnabled: true
            Accessible.role: Accessible.Button
            Accessible.name: { L10n.languageCode; return MacRecordSlotLook.recordAccessibleName() }
            ToolTip.visible: hovered
            ToolTip.text: { L10n.languageCode; return MacRecordSlotLook.recordTooltip() }
            onClicked: slot.record()
            background: Rectangle { radius: height / 2; color: MacRecordSlotLook.accent() }
            contentItem: RowLayout {
                spacing: 8
                Item { Layout.preferredWidth: 6 }
                SideNavGlyph { size: 18; name: "microphone"; color: "white" }
                Text {
                    Layout.fillWidth: true
                    text: { L10n.languageCode; return MacRecordSlotLook.recordText() }
                    color: "white"
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: AppTheme.bodyMedium.font.family
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                }
                Rectangle {
                    radius: 4
                    color: Qt.rgba(1, 1, 1, 0.2)
                    implicitWidth: badge.implicitWidth + 8
                    implicitHeight: badge.implicitHeight + 2
                    Text {
                        id: badge
                        anchors.centerIn: parent
                        text: MacRecordSlotLook.shortcut()
                        color: "white"
                        font.pixelSize: 11
                    }
                }
                Item { Layout.preferredWidth: 6 }
            }
        }
    }

    Component {
        id: livePill
        AbstractButton {
            objectName: "macLivePill"
            implicitHeight: 38
            hoverEnabled: true
            readonly property string statusText: { L10n.languageCode; return MacRecordSlotLook.liveText(slot.slotState, slot.live.silenceAutoPaused) }
            Accessible.role: Accessible.Button
            Accessible.name: { L10n.languageCode; return MacRecordSlotLook.liveAccessibleName(slot.slotState, slot.live.silenceAutoPaused, slot.live.elapsedSeconds) }
            ToolTip.visible: hovered
            ToolTip.text: { L10n.languageCode; return MacRecordSlotLook.openTooltip() }
            onClicked: slot.open()
            background: Rectangle {
                radius: height / 2
                color: MacRecordSlotLook.tint(slot.slotState, slot.dark)
                border.color: slot.stateColor
                border.width: 1
            }
            contentItem: RowLayout {
                spacing: 8
                Item { Layout.preferredWidth: 4 }
                Item {
                    implicitWidth: 12
                    implicitHeight: 12
                    Rectangle {
                        visible: slot.slotState === MacRecordSlotLook.Recording
                        anchors.centerIn: parent
                        width: 9; height: 9; radius: 4.5
                        color: slot.stateColor
                        Rectangle { anchors.centerIn: parent; width: 15; height: 15; radius: 7.5; color: slot.stateColor; opacity: 0.25 }
                    }
                    Row {
                        visible: slot.slotState === MacRecordSlotLook.Paused
                        anchors.centerIn: parent
                        spacing: 3
                        Rectangle { width: 3; height: 11; radius: 1; color: slot.stateColor }
                        Rectangle { width: 3; height: 11; radius: 1; color: slot.stateColor }
                    }
                }
                Text {
                    objectName: "macLiveText"
                    Layout.fillWidth: true
                    text: parent.parent.statusText
                    color: slot.stateColor
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 10
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    font.family: AppTheme.bodyMedium.font.family
                }
                Text {
                    objectName: "macLiveClock"
                    text: slot.clockText
                    color: slot.slotState === MacRecordSlotLook.Paused ? slot.stateColor : AppTheme.colors.onSurface
                    font.pixelSize: 13
                    // Qt 6.4 has no tabular-figures switch: the clock is as wide as its all-zero form, so the
                    // pill does not shift each second.
                    Layout.preferredWidth: Math.ceil(liveClockMetrics.advanceWidth)
                    TextMetrics {
                        id: liveClockMetrics
                        font.pixelSize: 13
                        text: slot.clockText.replace(/[0-9]/g, "0")
                    }
                }
                Item { Layout.preferredWidth: 6 }
            }
        }
    }

    Component {
        id: statusCard
        AbstractButton {
            objectName: "macStatusCard"
            hoverEnabled: true
            readonly property bool processing: slot.slotState === MacRecordSlotLook.Processing
            readonly property real bar: MacRecordSlotLook.barValue(slot.live.progress)
            readonly property string title: { L10n.languageCode; return MacRecordSlotLook.cardTitle(slot.slotState, slot.live.progress) }
            implicitHeight: column.implicitHeight + 16
            Accessible.role: Accessible.Button
            Accessible.name: title
            onClicked: slot.open()
            background: Rectangle {
                radius: 12
                color: parent.processing ? AppTheme.colors.surface : MacRecordSlotLook.tint(slot.slotState, slot.dark)
                border.color: parent.processing ? AppTheme.colors.outline : slot.stateColor
                border.width: 1
            }
            contentItem: ColumnLayout {
                id: column
                spacing: 6
                RowLayout {
                    Layout.leftMargin: 10
                    Layout.rightMargin: 10
                    Layout.topMargin: 8
                    spacing: 8
                    BusyIndicator {
                        visible: parent.parent.parent.processing
                        running: visible && AppWindow.visible && !AppMotion.reduced
                        implicitWidth: 16; implicitHeight: 16
                    }
                    Text {
                        visible: !parent.parent.parent.processing
                        text: slot.slotState === MacRecordSlotLook.Done ? "✓" : "!"
                        color: slot.stateColor
                        font.pixelSize: 15
                        font.weight: Font.Bold
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 1
                        Text {
                            objectName: "macCardTitle"
                            Layout.fillWidth: true
                            text: parent.parent.parent.parent.title
                            color: AppTheme.colors.onSurface
                            elide: Text.ElideRight
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                            font.family: AppTheme.bodyMedium.font.family
                        }
                        Text {
                            visible: text !== ""
                            text: { L10n.languageCode; return MacRecordSlotLook.cardDetail(slot.slotState) }
                            color: AppTheme.colors.textSupporting
                            font.pixelSize: 12
                            font.family: AppTheme.bodyMedium.font.family
                        }
                    }
                    Text { text: "›"; color: AppTheme.colors.textSupporting; font.pixelSize: 16 }
                }
                ProgressBar {
                    visible: parent.parent.processing
                    Layout.fillWidth: true
                    Layout.leftMargin: 10
                    Layout.rightMargin: 10
                    Layout.bottomMargin: 8
                    implicitHeight: 4
                    from: 0; to: 1
                    value: Math.max(0, parent.parent.bar)
                    indeterminate: parent.parent.bar < 0 && AppWindow.visible && !AppMotion.reduced
                }
            }
        }
    }

    Component {
        id: railButton
        Column {
            spacing: 4
            AbstractButton {
                objectName: "macRailButton"
                width: 46; height: 46
                hoverEnabled: true
                readonly property bool idle: slot.slotState === MacRecordSlotLook.Idle
                Accessible.role: Accessible.Button
                Accessible.name: { L10n.languageCode; return idle ? MacRecordSlotLook.recordAccessibleName() : MacRecordSlotLook.openTooltip() }
                ToolTip.visible: hovered
                ToolTip.text: { L10n.languageCode; return idle ? MacRecordSlotLook.recordTooltip() : MacRecordSlotLook.openTooltip() }
                onClicked: idle ? slot.record() : slot.open()
                background: Rectangle {
                    radius: width / 2
                    color: parent.idle ? MacRecordSlotLook.accent()
                         : slot.slotState === MacRecordSlotLook.Recording ? MacRecordSlotLook.tint(slot.slotState, slot.dark)
                         : AppTheme.colors.surface
                    border.width: parent.idle ? 0 : 1
                    border.color: slot.slotState === MacRecordSlotLook.Recording ? slot.stateColor : AppTheme.colors.outline
                }
                contentItem: Item {
                    SideNavGlyph {
                        visible: parent.parent.idle
                        anchors.centerIn: parent
                        size: 20; name: "microphone"; color: "white"
                    }
                    Rectangle {
                        visible: slot.running
                        anchors.centerIn: parent
                        width: 12; height: 12; radius: 6
                        color: slot.stateColor
                    }
                    BusyIndicator {
                        visible: slot.slotState === MacRecordSlotLook.Processing
                        anchors.centerIn: parent
                        running: visible && AppWindow.visible && !AppMotion.reduced
                        width: 18; height: 18
                    }
                    Text {
                        visible: slot.slotState === MacRecordSlotLook.Done || slot.slotState === MacRecordSlotLook.Attention
                        anchors.centerIn: parent
                        text: slot.slotState === MacRecordSlotLook.Done ? "✓" : "!"
                        color: slot.stateColor
                        font.pixelSize: 16
                        font.weight: Font.Bold
                    }
                }
            }
            Text {
                objectName: "macRailClock"
                visible: slot.running
                anchors.horizontalCenter: parent.horizontalCenter
                text: slot.clockText
                color: AppTheme.colors.onSurface
                font.pixelSize: 11
                font.weight: Font.Bold
            }
        }
    }
}
