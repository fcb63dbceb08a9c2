import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.NoteVersions
import Corvella.Widgets

// The version history sheet of a note with three earlier versions, the second being restored. Texts follow
// the app language.
Rectangle {
    id: preview
    color: Qt.rgba(0, 0, 0, 0.32)

    readonly property bool burmese: L10n.isMyanmar
    readonly property var versions: [
        { id: "v3", title: burmese ? "တရားဝင်" : "Formal", when: "Jun 3 · 9:05 AM",
          text: burmese ? "ဒီနေ့ ဥယျာဉ်မှာ ပဲပင်တွေ စိုက်ခဲ့ပါတယ်။ နောက်အပတ် ခရမ်းချဉ် စိုက်ပါမယ်။"
                        : "Today we planted beans in the garden. Next week we plant the tomatoes, then the peppers." },
        { id: "v2", title: burmese ? "အရင်ဗားရှင်း" : "Earlier version", when: "Jun 2 · 6:40 PM",
          text: burmese ? "ပဲပင် စိုက်ခဲ့တယ်။" : "We planted beans." },
        { id: "v1", title: burmese ? "အတိုချုပ်" : "Concise", when: "", text: "" }
    ]

    Rectangle {
        id: sheet
        anchors.bottom: parent.bottom
        width: Math.min(parent.width, 560)
        anchors.horizontalCenter: parent.horizontalCenter
        height: Math.round(parent.height * 0.62)
        radius: 20
        color: AppTheme.components.sheetBackground

        Column {
            width: parent.width
            SheetGrip { anchors.horizontalCenter: parent.horizontalCenter }
            Item {
                width: parent.width
                height: 52
                NoteGlyphIcon {
                    id: icon
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    x: icon.x + icon.width + 10
                    anchors.verticalCenter: parent.verticalCenter
                    text: L10n.text("Version history (", "ဗားရှင်းမှတ်တမ်း (") + "3)"
                    font: AppTheme.titleMedium.font
                    color: AppTheme.colors.textPrimary
                }
            }
            Column {
                x: 16
                width: parent.width - 32
                spacing: 7
                Repeater {
                    model: preview.versions
                    VersionCard {
                        required property var modelData
                        required property int index
                        width: parent.width
                        version: modelData
                        restoring: index === 1
                        restoreEnabled: false
                    }
                }
            }
        }
    }
}
