import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.CommandPalette

// The command palette's panel over a dimmed page: with an empty field, filtered by "rec", and with every import
// switched off, for the screen renderer.
Rectangle {
    id: gallery
    width: 390
    height: 2000
    color: PaletteLook.barrier(AppTheme.dark)

    readonly property real panelWidth: Math.min(640, width - 32)
    readonly property var cases: [
        { field: "", imports: true, selected: 0, label: "Empty field" },
        { field: "rec", imports: true, selected: 2, label: "Filtered by “rec”" },
        { field: "", imports: false, selected: 1, label: "Imports off" }
    ]

    Column {
        y: 24
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 24

        Repeater {
            model: gallery.cases
            delegate: Column {
                required property var modelData
                spacing: 6

                Text {
                    text: modelData.label
                    font.pixelSize: 11
                    color: AppTheme.colors.textSecondary
                }
                ShadowedCard {
                    width: gallery.panelWidth
                    height: panel.implicitHeight
                    radius: 14
                    color: AppTheme.components.dialogBackground
                    shadowColor: AppTheme.components.popupShadow
                    shadowOffset: 12
                    shadowBlur: 40

                    CommandPalettePanel {
                        id: panel
                        width: parent.width
                        entries: PaletteSamples.entries(modelData.field, L10n.languageCode, modelData.imports)
                        selected: modelData.selected
                        listMaxHeight: 520
                        Component.onCompleted: if (modelData.field !== "") setFieldText(modelData.field)
                    }
                }
            }
        }
    }
}
