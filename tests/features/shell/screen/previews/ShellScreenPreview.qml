import QtQuick
import Corvella.L10n
import Corvella.Shell

// The shell for the screen renderer, before its branches have pages: the bottom bar with its record button
// below 600 wide, the sidebar with its record slot and the dock from 600. The sidebar shows sample rows, as
// its model gives them for a signed-in user on the home tab.
ShellScreen {
    anchors.fill: parent
    sideNavModel: QtObject {
        function row(action, label, glyph, selected, count) {
            return { kind: "row", action: action, label: label, glyph: glyph, selected: selected,
                     count: count === undefined ? "" : String(count), nested: false, tinted: false, tint: "#00000000" }
        }
        readonly property var entries: [
            row("home", L10n.text("Home", "ပင်မ"), "house-simple", true),
            row("notes", L10n.text("Notes", "မှတ်စုများ"), "notepad", false, 128),
            row("todo", L10n.text("To-do", "လုပ်ရန်"), "list-checks", false, 3),
            row("chat", L10n.text("Ask AI", "AI ကိုမေးရန်"), "sparkle", false),
            row("fourth", L10n.text("Settings", "ဆက်တင်များ"), "squares-four", false)
        ]
        readonly property var railEntries: [
            row("home", L10n.text("Home", "ပင်မ"), "house-simple", true),
            row("notes", L10n.text("Notes", "မှတ်စုများ"), "notepad", false),
            row("todo", L10n.text("To-do", "လုပ်ရန်"), "list-checks", false),
            row("chat", L10n.text("Ask AI", "AI ကိုမေးရန်"), "sparkle", false),
            row("fourth", L10n.text("More", "နောက်ထပ်"), "squares-four", false)
        ]
        readonly property var captureEntries: []
        readonly property string accountName: "Thandar Aung"
        readonly property string avatarUrl: ""
        readonly property bool accountSelected: false
        function activate(action) {}
        function openSettings() {}
        function openAccount() {}
        function runCapture(value) {}
        function newFolder() {}
    }
}
