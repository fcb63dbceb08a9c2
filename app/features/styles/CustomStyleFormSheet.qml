import QtQuick
import Corvella.Styles
import QtQuick.Controls
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// Writes a new custom style or changes one: name, description, level and the AI instructions. It closes with
// the stored style once saved; Cancel, the close button and a dismissal close it with nothing.
Item {
    id: sheet

    property alias initial: form.initial
    readonly property alias form: form
    property real availableHeight: 800

    objectName: "customStyleForm"
    implicitWidth: 560
    implicitHeight: Math.min(availableHeight, panel.implicitHeight)

    CustomStyleFormState {
        id: form
        onSaved: style => ModalSheets.close(sheet, style)
    }

    component FieldLabel: Row {
        property string label: ""
        property bool required: false
        property string note: ""
        spacing: 0
        Text {
            text: parent.label
            font.family: AppTheme.fontFamilies[0]
            font.pixelSize: 13
            font.weight: Font.Bold
            color: AppTheme.colors.textPrimary
        }
        Text {
            visible: parent.required
            text: " *"
            font.pixelSize: 13
            font.weight: Font.Bold
            color: StyleLook.formError()
        }
        Text {
            visible: parent.note !== ""
            text: "  (" + parent.note + ")"
            font.family: AppTheme.fontFamilies[0]
            font.pixelSize: 11
            color: AppTheme.colors.textSupporting
        }
    }
    component FieldBox: Rectangle {
        radius: 12
        color: AppTheme.components.fieldFill
        border.width: 1
        border.color: AppTheme.components.fieldBorder
    }

    Rectangle {
        anchors.fill: parent
        radius: 24
        color: AppTheme.components.sheetBackground
    }

    Flickable {
        anchors.fill: parent
        contentHeight: panel.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: panel
            x: 20
            width: sheet.width - 40
            topPadding: 10
            bottomPadding: 20
            spacing: 14

            SheetGrip {
                anchors.horizontalCenter: parent.horizontalCenter
                Rectangle { width: 40; height: 4; radius: 2; color: AppTheme.components.sheetHandle }
            }
            Item {
                width: parent.width
                height: Math.max(title.implicitHeight, closeButton.height)
                Text {
                    id: title
                    anchors.left: parent.left
                    anchors.right: closeButton.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: form.editing ? L10n.text("Edit Custom Style", "ကိုယ်ပိုင်ပုံစံ ပြင်မယ်")
                                       : L10n.text("Create Custom Style", "ကိုယ်ပိုင်ပုံစံ ဖန်တီးမယ်")
                    wrapMode: Text.Wrap
                    font: AppTheme.titleMedium.font
                    color: AppTheme.colors.textPrimary
                    lineHeightMode: Text.ProportionalHeight
                    lineHeight: L10n.lineHeight(LineSpacing.SheetHeading, text)
                    Accessible.role: Accessible.Heading
                }
                T.AbstractButton {
                    id: closeButton
                    objectName: "formClose"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 36
                    height: 36
                    enabled: !form.saving
                    Accessible.role: Accessible.Button
                    Accessible.name: L10n.text("Close", "ပိတ်မယ်", "custom style form")
                    ToolTip.visible: hovered
                    ToolTip.text: Accessible.name
                    onClicked: ModalSheets.close(sheet, undefined)
                    contentItem: Text {
                        text: "\u2715"
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: 16
                        color: closeButton.enabled ? AppTheme.colors.textSecondary : AppTheme.colors.textFaint
                    }
                    background: Rectangle { radius: 18; color: closeButton.hovered ? AppTheme.components.iconButtonBackground : "transparent" }
                }
            }

            Column {
                width: parent.width
                spacing: 6
                FieldLabel { label: L10n.text("Name", "နာမည်"); required: true }
                FieldBox {
                    width: parent.width
                    height: 44
                    ChromelessTextField {
                        id: nameField
                        objectName: "nameField"
                        anchors.fill: parent
                        anchors.leftMargin: 12
                        anchors.rightMargin: 12
                        enabled: !form.saving
                        maximumLength: 60
                        hintText: L10n.text("e.g. My Meeting Template", "ဥပမာ - ကျွန်ုပ်၏ အစည်းအဝေး ပုံစံ")
                        hintColor: AppTheme.components.fieldHint
                        text: form.name
                        onTextChanged: if (text !== form.name) form.name = text
                        onAccepted: descriptionField.forceActiveFocus()
                        KeyNavigation.tab: descriptionField
                    }
                }
            }
            Column {
                width: parent.width
                spacing: 6
                FieldLabel { label: L10n.text("Description", "ဖော်ပြချက်") }
                FieldBox {
                    width: parent.width
                    height: 44
                    ChromelessTextField {
                        id: descriptionField
                        objectName: "descriptionField"
                        anchors.fill: parent
                        anchors.leftMargin: 12
                        anchors.rightMargin: 12
                        enabled: !form.saving
                        maximumLength: 120
                        hintText: L10n.text("Short description shown in the style picker", "ပုံစံရွေးတဲ့နေရာမှာ ပြမယ့် ဖော်ပြချက်တို")
                        hintColor: AppTheme.components.fieldHint
                        text: form.description
                        onTextChanged: if (text !== form.description) form.description = text
                        onAccepted: instructionsField.forceActiveFocus()
                        KeyNavigation.tab: instructionsField
                    }
                }
            }
            Column {
                width: parent.width
                spacing: 6
                FieldLabel { label: L10n.text("Level", "အဆင့်") }
                Row {
                    id: levels
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: form.levelOptions
                        delegate: T.AbstractButton {
                            id: levelButton
                            required property var modelData
                            objectName: "level_" + modelData.value
                            width: (levels.width - 16) / 3
                            height: 64
                            enabled: !form.saving
                            checked: modelData.selected
                            Accessible.role: Accessible.RadioButton
                            Accessible.name: modelData.title
                            onClicked: form.level = modelData.value
                            background: Rectangle {
                                radius: 12
                                color: levelButton.checked ? StyleLook.formLevelTint(levelButton.modelData.value, AppTheme.dark)
                                                           : AppTheme.components.fieldFill
                                border.width: levelButton.checked ? 1.4 : 1
                                border.color: levelButton.checked ? StyleLook.formLevelBorder(levelButton.modelData.value)
                                                                  : AppTheme.components.fieldBorder
                                Behavior on color { ColorAnimation { duration: 120 } }
                            }
                            contentItem: Column {
                                spacing: 2
                                topPadding: 8
                                Text {
                                    width: levelButton.width
                                    horizontalAlignment: Text.AlignHCenter
                                    text: levelButton.modelData.title
                                    font.family: AppTheme.fontFamilies[0]
                                    font.pixelSize: 13
                                    font.weight: Font.Bold
                                    color: levelButton.checked ? StyleLook.formLevelColor(levelButton.modelData.value)
                                                               : AppTheme.colors.textPrimary
                                }
                                Text {
                                    width: levelButton.width - 8
                                    x: 4
                                    horizontalAlignment: Text.AlignHCenter
                                    text: levelButton.modelData.caption
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                    font.family: AppTheme.fontFamilies[0]
                                    font.pixelSize: 10
                                    color: AppTheme.colors.textSupporting
                                }
                            }
                        }
                    }
                }
            }
            Column {
                width: parent.width
                spacing: 6
                FieldLabel {
                    label: L10n.text("AI Instructions", "AI ညွှန်ကြားချက်")
                    required: true
                    note: L10n.text("the prompt the AI will follow", "AI လိုက်နာမယ့် ညွှန်ကြားချက်")
                }
                FieldBox {
                    width: parent.width
                    height: Math.max(4 * 20 + 20, Math.min(6 * 20 + 20, instructionsField.implicitHeight + 20))
                    ScrollView {
                        id: instructionsScroll
                        anchors.fill: parent
                        anchors.margins: 10
                        T.TextArea {
                            id: instructionsField
                            objectName: "instructionsField"
                            width: instructionsScroll.availableWidth
                            enabled: !form.saving
                            wrapMode: TextEdit.Wrap
                            color: AppTheme.colors.onSurface
                            font.family: AppTheme.fontFamilies[0]
                            font.pixelSize: 14
                            placeholderText: L10n.text("Describe how the AI should transform the text. E.g. \"Write in a warm, encouraging tone. Use short paragraphs.\"",
                                                       "AI က စာသားကို ဘယ်လို ပြောင်းရမလဲ ရေးပါ။ ဥပမာ \"နွေးထွေးပြီး အားပေးတဲ့ လေသံနဲ့ ရေးပါ။ စာပိုဒ်တိုတို သုံးပါ။\"")
                            placeholderTextColor: AppTheme.components.fieldHint
                            text: form.instructions
                            // The limit holds for pasted text too: the form keeps what fits and the field shows it.
                            onTextChanged: {
                                if (text !== form.instructions) {
                                    form.instructions = text
                                    if (text !== form.instructions) {
                                        const at = Math.min(cursorPosition, form.instructions.length)
                                        text = form.instructions
                                        cursorPosition = at
                                    }
                                }
                            }
                        }
                    }
                }
            }
            Text {
                objectName: "formError"
                visible: form.errorText !== ""
                width: parent.width
                text: form.errorText
                wrapMode: Text.Wrap
                font.family: AppTheme.fontFamilies[0]
                font.pixelSize: 13
                color: StyleLook.formError()
            }
            Row {
                width: parent.width
                spacing: 10
                PillButton {
                    objectName: "formCancel"
                    width: (parent.width - 10) / 3
                    height: 48
                    kind: PillStyle.Outline
                    text: L10n.text("Cancel", "မလုပ်တော့ပါ")
                    pressAction: form.saving ? null : () => ModalSheets.close(sheet, undefined)
                }
                PillButton {
                    id: submitButton
                    objectName: "formSubmit"
                    width: (parent.width - 10) * 2 / 3
                    height: 48
                    kind: PillStyle.Primary
                    busy: form.saving
                    text: form.editing ? L10n.text("Save Changes", "ပြောင်းတာ သိမ်းမယ်") : L10n.text("Create Style", "ပုံစံ ဖန်တီးမယ်")
                    pressAction: form.canSubmit ? () => form.submit() : null
                }
            }
        }
    }
}
