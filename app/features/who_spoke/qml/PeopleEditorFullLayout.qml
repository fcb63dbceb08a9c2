import QtQuick
import Corvella.L10n
import Corvella.Theme
import Corvella.Widgets
import Corvella.WhoSpoke

// The people editor as the app shows it: the grip, the title and what a fix does, a scrolling body of the
// people, "Add person" and the voices to match, and Cancel and Save below it. It takes at most 88% of the
// window and keeps clear of an on-screen keyboard. Properties editor (a PeopleEditorModel) and sheet (the
// PeopleEditorSheet, which asks for new names and closes).
Item {
    id: layout
    objectName: "people-editor"

    property PeopleEditorModel editor
    property var sheet
    readonly property real maxHeight: (Window.window ? Window.window.height : 820) * 0.88
    readonly property real keyboardInset: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0
    readonly property real bottomInset: keyboardInset + 16
    readonly property real chromeHeight: header.implicitHeight + footer.height + bottomInset + 12

    implicitHeight: Math.min(chromeHeight + body.implicitHeight, maxHeight)

    function scrollToVoices() {
        if (!voicesHeading.visible)
            return
        scroll.contentY = Math.max(0, Math.min(voicesHeading.y, scroll.contentHeight - scroll.height))
    }

    Column {
        id: header
        width: parent.width
        spacing: 6

        SheetGrip {
            anchors.horizontalCenter: parent.horizontalCenter
            Item {
                width: 40
                height: 14
                Rectangle {
                    objectName: "peopleEditorGrip"
                    y: 10
                    width: 40
                    height: 4
                    radius: 2
                    color: AppTheme.components.divider
                }
            }
        }
        Item { width: 1; height: 8 }
        Text {
            x: 20
            width: parent.width - 40
            text: L10n.text("Who was here", "ဘယ်သူတွေ ပါခဲ့လဲ")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(18, Font.Bold)
            lineHeight: L10n.lineHeight(LineSpacing.SheetHeading, text)
            lineHeightMode: Text.ProportionalHeight
            color: AppTheme.colors.textPrimary
            Accessible.role: Accessible.Heading
        }
        Text {
            x: 20
            width: parent.width - 40
            text: L10n.text("Fix a misheard name and it updates across the transcript, summary and documents.",
                            "မှားကြားထားတဲ့ နာမည်ကို ပြင်လိုက်ရင် စာသားမှတ်တမ်း၊ အကျဉ်းချုပ်နဲ့ စာရွက်စာတမ်းတွေမှာ လိုက်ပြောင်းပါမယ်။")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(13, Font.Normal)
            lineHeight: L10n.lineHeight(LineSpacing.SheetSubtitle, text)
            lineHeightMode: Text.ProportionalHeight
            color: AppTheme.colors.textSecondary
        }
        Item { width: 1; height: 6 }
    }

    Flickable {
        id: scroll
        objectName: "peopleEditorScroll"
        anchors.top: header.bottom
        anchors.bottom: footer.top
        anchors.bottomMargin: 12
        width: parent.width
        contentHeight: body.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Behavior on contentY { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }

        Column {
            id: body
            x: 20
            width: layout.width - 40
            spacing: 12

            PeopleSection {
                visible: layout.editor.hasCard
                width: parent.width
                title: L10n.text("People", "လူများ")
            }
            Repeater {
                model: layout.editor.people
                delegate: PersonLine {
                    required property var modelData
                    width: body.width
                    person: modelData
                    editor: layout.editor
                }
            }
            PillButton {
                objectName: "peopleEditorAddPerson"
                height: 36
                kind: PillStyle.Text
                iconText: "+"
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
                delegate: Column {
                    required property var modelData
                    width: body.width
                    spacing: 10
                    Rectangle {
                        width: parent.width
                        height: 1
                        color: AppTheme.components.divider
                    }
                    VoiceBlock {
                        width: parent.width
                        voice: modelData
                        editor: layout.editor
                        sheet: layout.sheet
                    }
                }
            }
        }
    }

    Row {
        id: footer
        x: 20
        anchors.bottom: parent.bottom
        anchors.bottomMargin: layout.bottomInset
        width: parent.width - 40
        height: 48
        spacing: 12

        PillButton {
            objectName: "peopleEditorCancel"
            width: (parent.width - parent.spacing) / 2
            height: parent.height
            kind: PillStyle.Outline
            text: L10n.text("Cancel", "မလုပ်တော့ပါ")
            pressAction: layout.editor.saving ? null : () => layout.sheet.close()
        }
        PillButton {
            objectName: "peopleEditorSave"
            width: (parent.width - parent.spacing) / 2
            height: parent.height
            kind: PillStyle.Primary
            text: layout.editor.saving ? "" : L10n.text("Save", "သိမ်းမယ်")
            busy: layout.editor.saving
            Accessible.name: L10n.text("Save", "သိမ်းမယ်")
            pressAction: layout.editor.saving ? null : () => layout.editor.save(layout.sheet)
        }
    }

    Connections {
        target: layout.editor
        function onSaved() { layout.sheet.close() }
    }
}
