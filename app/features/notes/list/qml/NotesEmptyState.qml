import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.Notes
import Corvella.FolderSheets
import Corvella.NotesList

// What the list shows with no notes: the empty library with a way to record and examples, a folder that
// cannot load (offline, or failed), the unfiled notes when every note is in a folder, or an empty folder.
Item {
    id: empty

    required property NotesScreenModel model
    readonly property bool dark: AppTheme.dark
    readonly property string kind: model.emptyKind

    objectName: "notesEmpty_" + kind
    implicitHeight: kind === "library" ? library.implicitHeight + 64 : message.implicitHeight + 48

    // The empty library.
    Column {
        id: library
        visible: empty.kind === "library"
        x: 24
        y: 32
        width: parent.width - 48
        spacing: 0

        Item { width: 1; height: 24 }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 72
            height: 72
            radius: 36
            color: NotesListLook.libraryDisc(empty.dark)
            NoteGlyph {
                anchors.centerIn: parent
                size: 34
                name: Qt.resolvedUrl("icons/books.svg")
                color: NotesListLook.withAlpha(NotesListLook.teal(empty.dark), 0.75)
            }
        }
        Item { width: 1; height: 20 }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: L10n.text("Your library is empty", "မှတ်စု မရှိသေးပါဘူး")
            font.family: AppTheme.titleMedium.font.family
            font.pixelSize: AppTheme.titleMedium.font.pixelSize
            font.bold: true
            color: AppTheme.titleMedium.color
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
        Item { width: 1; height: 6 }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: L10n.text("Notes you record will appear here, organized by date.",
                            "သင်အသံသွင်းထားတဲ့ မှတ်စုတွေက ရက်စွဲအလိုက် ဒီမှာ ပေါ်လာပါမယ်။")
            font.pixelSize: Math.round(13 * AppTheme.textScale)
            lineHeight: NotesListLook.bodyLineHeight(text)
            color: NotesListLook.muted(empty.dark)
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
        Item { width: 1; height: 20 }
        PillButton {
            objectName: "notesRecordButton"
            anchors.horizontalCenter: parent.horizontalCenter
            kind: PillStyle.Primary
            iconSource: Qt.resolvedUrl("icons/microphone.svg")
            text: L10n.text("Record a note", "အသံသွင်းမယ်")
            pressAction: () => empty.model.record()
        }
        Item { width: 1; height: 28 }
        Rectangle {
            width: parent.width
            height: examples.implicitHeight + 32
            radius: 16
            color: NotesListLook.exampleFill(empty.dark)
            border.width: 1
            border.color: NotesListLook.hairline(empty.dark)

            Column {
                id: examples
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 10
                Text {
                    width: parent.width
                    bottomPadding: 2
                    text: L10n.text("What you can capture", "ဘာတွေ မှတ်သားနိုင်လဲ")
                    font.pixelSize: Math.round(12 * AppTheme.textScale)
                    font.bold: true
                    color: NotesListLook.muted(empty.dark)
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                }
                Repeater {
                    model: [
                        { icon: "people", en: "Meeting notes & action items", my: "အစည်းအဝေး မှတ်စုနဲ့ လုပ်ဆောင်ရမယ့်အချက်များ" },
                        { icon: "light-bulb", en: "Quick ideas & thoughts on the go", my: "သွားရင်းလာရင်း ရလာတဲ့ အိုင်ဒီယာနဲ့ အတွေးများ" },
                        { icon: "graduation-cap", en: "Lecture summaries & study notes", my: "သင်တန်း အနှစ်ချုပ်နဲ့ လေ့လာရေး မှတ်စုများ" },
                        { icon: "article", en: "Polished drafts in any writing style", my: "ကြိုက်တဲ့ အရေးအသား Style နဲ့ သပ်ရပ်တဲ့ စာမူများ" }
                    ]
                    delegate: Row {
                        required property var modelData
                        width: examples.width
                        spacing: 10
                        NoteGlyph {
                            y: 2
                            size: 16
                            name: Qt.resolvedUrl("icons/" + modelData.icon + ".svg")
                            color: NotesListLook.muted(empty.dark)
                        }
                        Text {
                            width: parent.width - 26
                            text: L10n.text(modelData.en, modelData.my)
                            font.pixelSize: Math.round(13 * AppTheme.textScale)
                            lineHeight: NotesListLook.bodyLineHeight(text)
                            color: NotesListLook.exampleText(empty.dark)
                            wrapMode: Text.Wrap
                            textFormat: Text.PlainText
                        }
                    }
                }
            }
        }
    }

    // A message with one action.
    Column {
        id: message
        visible: empty.kind !== "library"
        x: 32
        width: parent.width - 64
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0

        readonly property string title: {
            switch (empty.kind) {
            case "offlineFolder": return L10n.text("Can't load this folder while offline", "အော့ဖ်လိုင်းမှာ ဒီဖိုင်တွဲကို ဖွင့်လို့ မရပါဘူး")
            case "failedFolder": return L10n.text("Failed to load notes", "မှတ်စုတွေ ဖွင့်လို့ မရပါဘူး")
            case "unfiled": return L10n.text("Every note is in a folder", "မှတ်စုအားလုံး ဖိုင်တွဲထဲ ရောက်နေပါပြီ")
            default: return L10n.text("No notes in " + empty.model.folderLabel + " yet", empty.model.folderLabel + " ထဲမှာ မှတ်စု မရှိသေးပါဘူး")
            }
        }
        readonly property string bodyText: {
            switch (empty.kind) {
            case "offlineFolder": return L10n.text("Connect to the internet, then try again.", "အင်တာနက် ချိတ်ပြီး ထပ်စမ်းကြည့်ပါ။")
            case "folder": return L10n.text("To add one, open a note's ⋯ menu and choose Move to folder.",
                                            "ထည့်ချင်ရင် မှတ်စုရဲ့ ⋯ ကို နှိပ်ပြီး “ဖိုင်တွဲသို့ ရွှေ့မယ်” ကို ရွေးပါ။")
            default: return ""
            }
        }
        readonly property bool retries: empty.kind === "offlineFolder" || empty.kind === "failedFolder"

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 44
            height: 44
            NoteGlyph {
                visible: empty.kind !== "folder"
                anchors.fill: parent
                size: 44
                name: Qt.resolvedUrl("icons/" + (empty.kind === "offlineFolder" ? "cloud-off"
                                                 : empty.kind === "failedFolder" ? "error-outline" : "inbox") + ".svg")
                color: NotesListLook.emptyIcon(empty.dark)
            }
            FolderGlyph {
                visible: empty.kind === "folder"
                anchors.fill: parent
                size: 44
                name: empty.model.folderGlyph
                color: NotesListLook.withAlpha(NotesListLook.folderInk(empty.model.folderColor, empty.dark), 0.6)
            }
        }
        Item { width: 1; height: 16 }
        Text {
            objectName: "notesEmptyTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: message.title
            font.pixelSize: Math.round(15 * AppTheme.textScale)
            font.bold: true
            lineHeight: NotesListLook.titleLineHeight(text)
            color: AppTheme.colors.textPrimary
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
        Item { width: 1; height: message.bodyText.length > 0 ? 6 : 0 }
        Text {
            visible: message.bodyText.length > 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: message.bodyText
            font.pixelSize: Math.round(13 * AppTheme.textScale)
            lineHeight: NotesListLook.bodyLineHeight(text)
            color: NotesListLook.muted(empty.dark)
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
        Item { width: 1; height: 12 }
        PillButton {
            objectName: "notesEmptyAction"
            anchors.horizontalCenter: parent.horizontalCenter
            kind: PillStyle.Text
            text: message.retries ? L10n.text("Retry", "ထပ်မံကြိုးစားမယ်", "notes list") : L10n.text("Show all notes", "မှတ်စုအားလုံး ပြမယ်")
            pressAction: () => message.retries ? empty.model.retryFolder() : empty.model.setFolderFilter(null)
        }
    }
}
