import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.SidePages
import Corvella.ShellSideNav

// The sidebar of a wide window beside an open side page, for the screen renderer: the full form from 905
// wide, the rail below; the Ask AI branch folds it below 1100 (set fold). The sample model carries what the
// sidebar's model gives for a signed-in user with three folders counted on the server.
Rectangle {
    id: preview
    color: AppTheme.colors.pageBackground
    property bool fold: false
    readonly property real navWidth: SideNavLayout.width(width, fold, SideNavLayout.collapsed)
    readonly property bool rail: SideNavLayout.isRail(fold, width, SideNavLayout.collapsed)

    QtObject {
        id: sample
        function row(action, label, glyph, selected, count, nested, tint) {
            return { kind: "row", action: action, label: label, glyph: glyph, selected: selected,
                     count: count === undefined ? "" : String(count), nested: nested === true,
                     tinted: tint !== undefined, tint: tint === undefined ? "#00000000" : tint }
        }
        readonly property var entries: [
            row("home", L10n.text("Home", "ပင်မ"), "house-simple", false),
            row("notes", L10n.text("Notes", "မှတ်စုများ"), "notepad", true, 128),
            row("todo", L10n.text("To-do", "လုပ်ရန်"), "list-checks", false, 3),
            row("chat", L10n.text("Ask AI", "AI ကိုမေးရန်"), "sparkle", false),
            row("translate", L10n.text("Translate", "ဘာသာပြန်"), "translate", false),
            { kind: "section", action: "folders", label: L10n.text("Folders", "ဖိုင်တွဲများ") },
            row("folder:1", "Work", "folder-briefcase", false, 41, true, "#F43F5E"),
            row("folder:2", "ကျောင်း", "folder-book", false, 17, true, "#0EA5E9"),
            row("folder:3", "Ideas for a very long folder name that does not fit", "folder-idea", false, 0, true, "#F59E0B"),
            { kind: "section", action: "more", label: L10n.text("More", "နောက်ထပ်") },
            row("learn", L10n.text("Learn", "လေ့လာရန်"), "book-open", false, undefined, true)
        ]
        readonly property var railEntries: [
            row("home", L10n.text("Home", "ပင်မ"), "house-simple", false),
            row("notes", L10n.text("Notes", "မှတ်စုများ"), "notepad", true),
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

    ShellSideNav {
        id: nav
        width: preview.navWidth
        height: parent.height
        rail: preview.rail
        windowWidth: preview.width
        navModel: sample
        recordSlot: Component {
            Rectangle {
                implicitWidth: preview.rail ? 52 : 180
                implicitHeight: 38
                radius: 19
                color: "#DC2626"
                Text {
                    anchors.centerIn: parent
                    visible: !preview.rail
                    text: L10n.text("Record", "အသံသွင်းရန်")
                    color: "white"
                    font: AppTheme.labelLarge.font
                }
            }
        }
    }

    // An open side page beside the sidebar.
    Rectangle {
        x: preview.navWidth
        width: preview.width - x
        height: preview.height
        color: AppTheme.colors.pageBackground
        Rectangle { width: 1; height: parent.height; color: AppTheme.colors.outline; opacity: 0.4 }
        Text {
            anchors.centerIn: parent
            text: L10n.text("Side page", "ဘေးစာမျက်နှာ") + " · " + Math.round(parent.width)
            color: AppTheme.colors.textSecondary
            font: AppTheme.bodyMedium.font
        }
    }
}
