import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.NoteMap

// The mind map's top bar: close, the note's title and counts (wide), the find field with its hit count,
// folding every topic (wide), the map of all notes, full screen and the controls help.
MapBar {
    id: bar

    required property var screenState
    property bool wide: true

    function focusFind() { field.forceActiveFocus() }

    RowLayout {
        width: bar.width - 10
        spacing: bar.wide ? 8 : 2
        MapBarButton {
            objectName: "mapClose"
            label: L10n.text("Close the map", "မြေပုံကို ပိတ်မယ်")
            keys: ["Esc", "Esc"]
            icon: "icons/close.svg"
            active: true
            caption: bar.wide ? L10n.text("Close", "ပိတ်မယ်", "map") : ""
            onTapped: bar.screenState.close()
        }
        ColumnLayout {
            visible: bar.wide
            Layout.fillWidth: true
            spacing: 0
            Text {
                Layout.fillWidth: true
                visible: bar.wide
                text: bar.screenState.rootTitle
                elide: Text.ElideRight
                maximumLineCount: 1
                color: AppTheme.colors.onSurface
                font: AppTheme.font(AppTheme.titleSmall.font.pixelSize, Font.DemiBold)
            }
            Text {
                Layout.fillWidth: true
                visible: bar.wide
                text: bar.screenState.subtitle
                elide: Text.ElideRight
                color: AppTheme.colors.textSecondary
                font: AppTheme.font(AppTheme.bodySmall.font.pixelSize)
            }
        }
        TextField {
            id: field
            objectName: "mapFind"
            visible: bar.screenState.hasHubs
            Layout.preferredWidth: bar.wide ? 240 : Math.min(bar.width - 170, 200)
            // Narrow, the field takes what the buttons leave.
            Layout.fillWidth: !bar.wide
            Layout.maximumWidth: Layout.preferredWidth
            placeholderText: L10n.text("Find on the map", "မြေပုံပေါ်မှာ ရှာမယ်")
            text: bar.screenState.findText
            onTextEdited: bar.screenState.findText = text
            onActiveFocusChanged: bar.screenState.findFocused = activeFocus
            Keys.onPressed: event => { event.accepted = bar.screenState.key(event.key, event.text, event.modifiers) }
            rightPadding: hits.visible ? hits.implicitWidth + 14 : 8
            ToolTip.visible: hovered && !activeFocus
            ToolTip.delay: 300
            ToolTip.text: MapChrome.tooltip(placeholderText, ["/", "Ctrl+F"])
            Text {
                id: hits
                objectName: "mapFindHits"
                visible: bar.screenState.searching
                text: bar.screenState.hitText
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                color: AppTheme.colors.textSecondary
                font: AppTheme.font(AppTheme.bodySmall.font.pixelSize)
            }
        }
        MapBarButton {
            objectName: "mapFoldAll"
            visible: bar.wide && bar.screenState.hasHubs && bar.screenState.canFold
            label: bar.screenState.anyFolded ? L10n.text("Open every topic", "ခေါင်းစဉ်အားလုံး ဖွင့်မယ်")
                                       : L10n.text("Fold every topic", "ခေါင်းစဉ်အားလုံး ခေါက်မယ်")
            keys: ["E"]
            icon: bar.screenState.anyFolded ? "icons/unfold-more.svg" : "icons/unfold-less.svg"
            onTapped: bar.screenState.toggleAll()
        }
        MapBarButton {
            objectName: "mapAllNotes"
            label: L10n.text("How all my notes connect", "မှတ်စုအားလုံး ဘယ်လို ဆက်စပ်နေလဲ")
            keys: ["2"]
            icon: "icons/hub.svg"
            caption: bar.wide ? L10n.text("All notes", "မှတ်စုအားလုံး") : ""
            onTapped: bar.screenState.openAllNotes()
        }
        MapWindowButtons {
            screenState: bar.screenState
            gap: bar.wide ? 8 : 2
        }
    }
}
