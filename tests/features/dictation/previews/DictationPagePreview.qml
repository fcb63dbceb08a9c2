import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Dictation

// The dictation page's parts as the host's settings would make them: a strip per line of its table, the key
// clashes (one open, one kept, one note) and the output chips, laid out as the page lays them out.
Rectangle {
    id: page
    color: AppTheme.colors.pageBackground

    component FakeStrip: QtObject {
        property int stripDot: 0
        property string stripTitle: ""
        property string stripButton: ""
        property string secondLine: ""
        property bool showMicTest: false
        property bool showSwitch: false
        property bool dictationOn: false
        property bool switching: false
        property var micLevel: undefined
        function openPrivacy() {}
        function toggleMicTest() {}
        function setOn(on) {}
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 44
        Column {
            id: column
            x: 24
            y: 4
            width: page.width - 48
            spacing: 12
            Item {
                width: parent.width
                height: 56
                Text {
                    id: title
                    anchors.verticalCenter: parent.verticalCenter
                    text: L10n.text("Dictation", "အသံဖြင့်စာရိုက်")
                    color: AppTheme.colors.onSurface
                    font: AppTheme.font(AppTheme.titleMedium.font.pixelSize, Font.Bold)
                }
                Text {
                    anchors.left: title.right
                    anchors.leftMargin: 12
                    anchors.right: parent.right
                    anchors.baseline: title.baseline
                    text: L10n.text("Speak in any app\u003B the words land where you type.",
                                    "မည်သည့် app တွင်မဆို ပြောပါ၊ စကားလုံးများ သင်ရိုက်နေသည့်နေရာသို့ ရောက်ပါမည်။")
                    color: AppTheme.colors.textSupporting
                    font: AppTheme.font(13)
                    elide: Text.ElideRight
                }
            }
            DictationStatusStrip {
                width: parent.width
                model: FakeStrip {
                    stripDot: 2
                    stripTitle: L10n.text("Ready · hold Right Alt in any app", "အဆင်သင့် · မည်သည့် app တွင်မဆို Right Alt ကို ဖိထားပါ")
                    secondLine: L10n.text("Desk mic · far voices muted", "Desk mic · အဝေးက အသံများကို ပိတ်ထားသည်")
                    showMicTest: true
                    showSwitch: true
                    dictationOn: true
                }
            }
            DictationStatusStrip {
                width: parent.width
                model: FakeStrip {
                    stripDot: 1
                    stripTitle: L10n.text("Allow Accessibility so Corvella can paste where you type",
                                          "Corvella က သင်ရိုက်နေတဲ့နေရာမှာ ထည့်ပေးနိုင်အောင် Accessibility ကို ခွင့်ပြုပါ")
                    stripButton: L10n.text("Open Settings", "ဆက်တင် ဖွင့်မယ်", "host settings pane")
                    secondLine: L10n.text("far voices muted", "အဝေးက အသံများကို ပိတ်ထားသည်")
                    showMicTest: true
                    showSwitch: true
                    micLevel: 0.6
                }
            }
            DictationStatusStrip {
                width: parent.width
                model: FakeStrip { stripTitle: L10n.text("Checking…", "စစ်နေပါတယ်…") }
            }
            DictationClashCard {
                width: parent.width
                rows: [
                    { title: L10n.text("Talky also uses fn", "Talky သည်လည်း fn ကို သုံးသည်"), icon: "open", kept: false, keptText: "",
                      body: L10n.text("Holding it starts both apps, so your words may go in twice. To pause Talky, quit it from its icon in the menu bar or tray, or give it another key in its settings.",
                                      "ဖိထားရင် app နှစ်ခုလုံး စတာမို့ သင့်စကားလုံးတွေ နှစ်ခါ ဝင်သွားနိုင်ပါတယ်။ Talky ကို ခဏရပ်ဖို့ သူ့ရဲ့ menu bar (သို့) tray အိုင်ကွန်ကနေ ပိတ်ပါ၊ ဒါမှမဟုတ် သူ့ဆက်တင်ထဲမှာ အခြားခလုတ် ပေးပါ။"),
                      buttons: [{ action: "useKey", label: L10n.text("Use Right Alt", "Right Alt ကို သုံးမယ်"), look: "prominent", key: "rightOption" },
                                { action: "openApp", label: L10n.text("Open Talky", "Talky ကို ဖွင့်မယ်"), look: "outlined", key: "" },
                                { action: "keep", label: L10n.text("Keep both", "နှစ်ခုလုံး ထားမယ်"), look: "text", key: "" }] },
                    { title: L10n.text("Zoom is using fn", "Zoom သည် fn ကို သုံးနေသည်"), icon: "kept", kept: true,
                      keptText: L10n.text("Kept both", "နှစ်ခုလုံး ထားထားသည်"), body: "",
                      buttons: [{ action: "undo", label: L10n.text("Undo", "ပြန်ယူမယ်"), look: "text", key: "" }] },
                    { title: L10n.text("Keys can change what keys do", "Keys သည် ခလုတ်များ၏ လုပ်ဆောင်ချက်ကို ပြောင်းနိုင်သည်"), icon: "note", kept: false, keptText: "",
                      body: L10n.text("If dictation stops starting, check that app’s settings.", "အသံဖြင့်စာရိုက်ခြင်း မစတော့ရင် အဲဒီ app ရဲ့ ဆက်တင်ကို စစ်ကြည့်ပါ။"),
                      buttons: [] }
                ]
            }
            DictationOutputControls {
                id: chips
                width: parent.width
                compact: true
                Component.onCompleted: { output.setLanguage("JAPANESE"); output.setStyle(0) }
            }
            DictationOutputControls {
                width: parent.width
                compact: false
            }
        }
    }
}
