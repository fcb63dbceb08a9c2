import QtQuick
import Corvella.L10n
import Corvella.Theme
import Corvella.Widgets
import Corvella.WhoSpoke

// The people editor in one plain column: the people with their name and role fields, "Add person", the
// voices with their samples and chips, and Close. Properties editor (a PeopleEditorModel) and sheet (the
// PeopleEditorSheet, which asks for new names and closes).
Item {
    id: layout
    objectName: "people-editor"

    property var editor
    property var sheet
    readonly property real maxHeight: Window.window ? Window.window.height * 0.88 : 720

    implicitHeight: Math.min(column.implicitHeight + 40, maxHeight)

    function scrollToVoices() {
        if (!voicesHeading.visible)
            return
        scroll.contentY = Math.max(0, Math.min(voicesHeading.y, scroll.contentHeight - scroll.height))
    }

    Flickable {
        id: scroll
        anchors.fill: parent
        anchors.topMargin: 20
        anchors.bottomMargin: 20
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Behavior on contentY { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }

        Column {
            id: column
            x: 20
            width: layout.width - 40
            spacing: 14

            Text {
                width: parent.width
                text: L10n.text("Who was here", "ဘယ်သူတွေ ပါခဲ့လဲ")
                textFormat: Text.PlainText
                font: AppTheme.font(18, Font.Bold)
                color: AppTheme.colors.textPrimary
                Accessible.role: Accessible.Heading
            }
            Text {
                width: parent.width
                text: L10n.text("Fix a misheard name and it updates across the transcript, summary and documents.",
                                "မှားကြားထားတဲ့ နာမည်ကို ပြင်လိုက်ရင် စာသားမှတ်တမ်း၊ အကျဉ်းချုပ်နဲ့ စာရွက်စာတမ်းတွေမှာ လိုက်ပြောင်းပါမယ်။")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(13, Font.Normal)
                lineHeight: L10n.lineHeight(LineSpacing.SheetSubtitle, text)
                lineHeightMode: Text.ProportionalHeight
                color: AppTheme.colors.textSecondary
            }
            PeopleSection {
                visible: layout.editor.hasCard
                width: parent.width
                title: L10n.text("People", "လူများ")
            }
            Repeater {
                model: layout.editor.people
                delegate: PersonLine {
                    required property var modelData
                    width: column.width
                    person: modelData
                    editor: layout.editor
                }
            }
            PillButton {
                objectName: "peopleEditorAddPerson"
                height: 36
                kind: PillStyle.Text
                text: L10n.text("Add person", "လူထည့်မယ်")
                pressAction: layout.editor.saving ? null : () => layout.editor.addPerson("")
            }
            PeopleSection {
                id: voicesHeading
                visible: layout.editor.hasCard
                width: parent.width
                title: L10n.text("Match the voices", "အသံတွေကို လူနဲ့ တွဲပါ")
                subtitle: L10n.text("Play one, then tap who it is.", "တစ်ခုကို ဖွင့်ပြီး ဘယ်သူလဲဆိုတာ နှိပ်ပါ။")
            }
            Text {
                visible: layout.editor.hasCard && !layout.editor.canPlay
                width: parent.width
                text: L10n.text("The recording was deleted, so voices can’t be played.",
                                "အသံဖိုင်ကို ဖျက်ထားလို့ အသံတွေကို ဖွင့်လို့ မရပါဘူး။")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(12, Font.Normal)
                color: AppTheme.colors.textSecondary
            }
            Repeater {
                model: layout.editor.voices
                delegate: VoiceBlock {
                    required property var modelData
                    width: column.width
                    voice: modelData
                    editor: layout.editor
                    sheet: layout.sheet
                }
            }
            PillButton {
                objectName: "peopleEditorClose"
                width: parent.width
                height: 48
                kind: PillStyle.Outline
                text: L10n.text("Close", "ပိတ်မယ်", "people editor")
                pressAction: () => layout.sheet.close()
            }
        }
    }
}
