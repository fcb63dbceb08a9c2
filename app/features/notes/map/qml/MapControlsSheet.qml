import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.NoteMap

// The map controls help over the whole screen: three groups of gestures and keys (side by side from 640 wide)
// and the choice of what the scroll wheel does. Tapping the scrim closes it.
Item {
    id: sheet

    property string wheel: "auto"
    property var openRow: []
    property bool fold: true
    property var extraRows: []
    signal wheelChosen(string name)
    signal closeRequested()

    readonly property var groups: { L10n.languageCode; return MapChrome.controlGroups(openRow, fold, extraRows) }
    readonly property var choices: { L10n.languageCode; return MapChrome.wheelChoices() }

    Rectangle {
        anchors.fill: parent
        color: NoteMapLook.scrim()
        TapHandler { onTapped: sheet.closeRequested() }
    }

    Rectangle {
        id: panel
        objectName: "mapControlsPanel"
        width: Math.min(940, sheet.width - 32)
        height: Math.min(sheet.height - 32, body.implicitHeight + 40)
        anchors.centerIn: parent
        radius: 16
        color: AppTheme.colors.surface
        // Taps on the panel stay on it.
        TapHandler {}

        Flickable {
            anchors.fill: parent
            anchors.margins: 20
            contentHeight: body.implicitHeight
            clip: true
            ColumnLayout {
                id: body
                width: parent.width
                spacing: 14
                RowLayout {
                    Layout.fillWidth: true
                    TintedIcon { source: "icons/help.svg"; sourceSize: Qt.size(20, 20); color: AppTheme.colors.onSurface }
                    Text {
                        Layout.fillWidth: true
                        text: L10n.text("Map controls", "မြေပုံ ထိန်းချုပ်မှုများ")
                        color: AppTheme.colors.onSurface
                        font: AppTheme.font(AppTheme.titleMedium.font.pixelSize, Font.DemiBold)
                    }
                    MapBarButton {
                        objectName: "mapControlsClose"
                        label: L10n.text("Close", "ပိတ်မယ်", "map")
                        caption: label
                        keys: ["Esc"]
                        active: true
                        icon: "icons/close.svg"
                        onTapped: sheet.closeRequested()
                    }
                }
                // Side by side from 640 wide, one below the other below that.
                Flow {
                    id: groupsFlow
                    objectName: "mapControlGroups"
                    Layout.fillWidth: true
                    spacing: 20
                    readonly property bool sideBySide: width >= 640
                    Repeater {
                        model: sheet.groups
                        Column {
                            required property var modelData
                            width: groupsFlow.sideBySide ? (groupsFlow.width - 40) / 3 : groupsFlow.width
                            Text {
                                text: modelData.title.toUpperCase()
                                color: AppTheme.colors.textSecondary
                                font: AppTheme.font(AppTheme.labelSmall.font.pixelSize, Font.Bold)
                                bottomPadding: 6
                            }
                            Repeater {
                                model: modelData.rows
                                Column {
                                    id: controlRow
                                    required property var modelData
                                    width: parent.width
                                    Item {
                                        width: parent.width
                                        height: Math.max(rowLabel.implicitHeight, rowKeys.implicitHeight) + 12
                                        Text {
                                            id: rowLabel
                                            width: parent.width - rowKeys.implicitWidth - 12
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: controlRow.modelData.label
                                            wrapMode: Text.WordWrap
                                            color: AppTheme.colors.onSurface
                                            font: AppTheme.font(AppTheme.bodyMedium.font.pixelSize)
                                        }
                                        Text {
                                            id: rowKeys
                                            anchors.right: parent.right
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: controlRow.modelData.keys
                                            color: AppTheme.colors.onSurface
                                            font: AppTheme.font(AppTheme.bodyMedium.font.pixelSize, Font.Bold)
                                        }
                                    }
                                    Rectangle { width: parent.width; height: 1; color: AppTheme.colors.outline; opacity: 0.5 }
                                }
                            }
                        }
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: wheelBox.implicitHeight + 24
                    radius: 12
                    color: AppTheme.colors.surfaceContainerHighest
                    ColumnLayout {
                        id: wheelBox
                        x: 12
                        y: 12
                        width: parent.width - 24
                        spacing: 8
                        Text {
                            text: "Scroll wheel"
                            color: AppTheme.colors.onSurface
                            font: AppTheme.font(AppTheme.labelLarge.font.pixelSize, Font.DemiBold)
                        }
                        SegmentedToggle {
                            objectName: "mapWheelChoice"
                            options: sheet.choices.map(choice => ({ label: choice.label }))
                            selectedIndex: Math.max(0, sheet.choices.findIndex(choice => choice.name === sheet.wheel))
                            changeAction: index => sheet.wheelChosen(sheet.choices[index].name)
                        }
                        Text {
                            Layout.fillWidth: true
                            wrapMode: Text.WordWrap
                            text: L10n.text("Automatic: a mouse wheel zooms, a trackpad swipe moves. Pinch always zooms.",
                                            "အလိုအလျောက်: မောက်စ်ဘီးက ချဲ့ချုံ့ပြီး ထရက်ပက်ပွတ်ဆွဲရင် ရွှေ့တယ်။ လက်ချောင်းနဲ့ ဆွဲချုံ့ရင် အမြဲ ချဲ့ချုံ့တယ်။")
                            color: AppTheme.colors.textSecondary
                            font: AppTheme.font(AppTheme.bodySmall.font.pixelSize)
                        }
                    }
                }
            }
        }
    }
}
