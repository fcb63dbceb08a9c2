import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Chat

// The chips above a composer: the scope chip when asked for, the "Burmese" reply switch, then "Tools" with a chip
// per tool on offer, in a strip that scrolls sideways; the suggestions button ends the row.
Item {
    id: row

    property bool showScopeChip: false
    property bool scopeAll: true
    property var toggleScope: null
    property var enabledTools: []
    property var toggleTool: null
    property var openSuggestions: null
    readonly property alias hasChips: tools.hasChips

    objectName: "chatToolsRow"
    implicitHeight: 44

    ChatToolsState {
        id: tools
        context: row
        showScopeChip: row.showScopeChip
        enabledTools: row.enabledTools
    }

    Flickable {
        id: strip
        anchors.left: parent.left
        anchors.right: suggestions.left
        anchors.rightMargin: 4
        height: parent.height
        contentWidth: chips.implicitWidth
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: chips
            height: strip.height
            spacing: 8

            ChatToggleChip {
                objectName: "chatScopeChip"
                visible: row.showScopeChip
                label: row.scopeAll ? L10n.text("All notes", "မှတ်စုအားလုံး") : L10n.text("This note", "ဒီမှတ်စု")
                iconSource: Qt.resolvedUrl(row.scopeAll ? "icons/sparkle.svg" : "icons/document.svg")
                selected: !row.scopeAll
                tapAction: () => { if (typeof row.toggleScope === "function") row.toggleScope() }
            }
            ChatToggleChip {
                objectName: "chatBurmeseChip"
                visible: tools.showLanguageChip
                label: L10n.text("Burmese", "မြန်မာ")
                semanticLabel: L10n.text("Reply in Burmese", "မြန်မာလို ဖြေပါ")
                iconSource: Qt.resolvedUrl("icons/translate.svg")
                selected: tools.burmeseOnly
                tapAction: () => tools.toggleBurmese()
            }
            ChatSectionLabel {
                objectName: "chatToolsCaption"
                anchors.verticalCenter: parent.verticalCenter
                visible: tools.tools.length > 0
                caption: L10n.text("Tools", "ကိရိယာများ")
            }
            Repeater {
                model: tools.tools
                ChatToggleChip {
                    required property var modelData
                    objectName: "chatToolChip_" + modelData.id
                    label: modelData.label
                    iconSource: Qt.resolvedUrl("icons/" + modelData.icon + ".svg")
                    selected: modelData.selected
                    tapAction: () => { if (typeof row.toggleTool === "function") row.toggleTool(modelData.id) }
                }
            }
        }
    }
    ChatSuggestionsButton {
        id: suggestions
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        tapAction: () => { if (typeof row.openSuggestions === "function") row.openSuggestions() }
    }
}
