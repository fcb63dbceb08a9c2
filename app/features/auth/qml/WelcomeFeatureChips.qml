import QtQuick
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Auth

// One chip per welcome feature. The selected chip shows its icon and label on teal and, while the tour runs,
// fills from the left as the tour's timer runs; the others show only their icon, with the label as tooltip.
Flickable {
    id: root

    property int selected: 0
    // A number 0..1 while the tour runs, else undefined.
    property var progress: undefined
    property var selectAction: null

    readonly property var icons: ["mic", "image", "play", "document", "tree"]
    readonly property color teal: AppTheme.colors.primary
    // The chosen chip fills from the left as its sample plays.
    readonly property color playedColor: AppTheme.components.featureChipProgress
    readonly property color restColor: AppTheme.components.featureChipProgressRest

    implicitHeight: 36
    contentWidth: row.width
    contentHeight: 36
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    interactive: contentWidth > width

    Row {
        id: row
        spacing: 6

        Repeater {
            model: Welcome.featureNames

            T.AbstractButton {
                id: chip
                required property int index
                required property string modelData
                readonly property bool isSelected: index === root.selected
                readonly property string label: Welcome.chipLabel(index, L10n.languageCode)
                readonly property bool showsProgress: isSelected && typeof root.progress === "number"

                objectName: "welcome-chip-" + modelData
                height: 36
                width: Math.max(36, implicitWidth)
                implicitWidth: chipRow.implicitWidth + 2 * (isSelected ? 13 : 10)
                hoverEnabled: true
                focusPolicy: Qt.StrongFocus
                Accessible.role: Accessible.Button
                Accessible.name: label
                Accessible.checkable: true
                Accessible.checked: isSelected
                onClicked: if (typeof root.selectAction === "function") root.selectAction(index)
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()

                Behavior on width {
                    enabled: !Welcome.reduceMotion
                    NumberAnimation { duration: 180; easing.type: Easing.OutCubic }
                }

                background: Rectangle {
                    radius: height / 2
                    color: chip.isSelected ? root.teal : AppTheme.components.featureChipBackground
                    border.width: chip.isSelected ? 0 : 1
                    border.color: AppTheme.components.featureChipBorder
                    gradient: chip.showsProgress ? progressFill : null
                    Behavior on color {
                        enabled: !Welcome.reduceMotion
                        ColorAnimation { duration: 180 }
                    }

                    Gradient {
                        id: progressFill
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: root.playedColor }
                        GradientStop { position: Math.max(0, Math.min(1, root.progress || 0)); color: root.playedColor }
                        GradientStop { position: Math.min(1, (root.progress || 0) + 0.001); color: root.restColor }
                        GradientStop { position: 1; color: root.restColor }
                    }
                }

                contentItem: Item {
                    Row {
                        id: chipRow
                        anchors.centerIn: parent
                        spacing: chip.isSelected ? 6 : 0

                        WelcomeIcon {
                            width: 16
                            height: 16
                            anchors.verticalCenter: parent.verticalCenter
                            name: root.icons[chip.index]
                            color: chip.isSelected ? "white" : root.teal
                        }
                        Text {
                            objectName: "chipLabel"
                            visible: chip.isSelected
                            anchors.verticalCenter: parent.verticalCenter
                            text: chip.label
                            textFormat: Text.PlainText
                            color: "white"
                            font.family: AppTheme.fontFamilies[0]
                            font.pixelSize: Math.round(13 * AppTheme.textScale)
                            font.weight: Font.Bold
                        }
                    }
                }

                ToolTipArea {
                    anchors.fill: parent
                    text: chip.isSelected ? "" : chip.label
                }
            }
        }
    }
}
