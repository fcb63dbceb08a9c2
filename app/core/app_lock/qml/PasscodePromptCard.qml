import QtQuick
import QtQuick.Controls
import Corvella.AppLock
import Corvella.L10n
import Corvella.Theme
import Corvella.Widgets

// The app's passcode prompt over the window: one hidden field, its confirm button and Cancel, with the line
// the prompt gives under the field. Each confirmed entry leaves the field at once.
Item {
    id: root
    objectName: "passcodePrompt"
    property QtObject prompt: null
    readonly property bool open: prompt !== null && prompt.open

    visible: open
    onOpenChanged: {
        field.clear()
        if (open)
            field.forceActiveFocus()
    }
    // Made by an open prompt (the gate makes it when it first opens): the field takes the keys at once.
    Component.onCompleted: if (open) field.forceActiveFocus()

    function confirm() {
        if (!prompt || !prompt.canSubmit)
            return
        const entry = field.text
        field.clear()
        prompt.submit(entry)
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.components.scrim
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: wheel => wheel.accepted = true
        }
    }

    Rectangle {
        id: card
        anchors.centerIn: parent
        width: Math.min(360, root.width - 32)
        height: column.implicitHeight + 48
        radius: 20
        color: AppTheme.components.dialogBackground

        Column {
            id: column
            x: 24
            y: 24
            width: parent.width - 48
            spacing: 12

            Text {
                objectName: "passcodePromptTitle"
                width: parent.width
                text: root.prompt ? root.prompt.title : ""
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.family: AppTheme.titleMedium.font.family
                font.pixelSize: 17
                font.weight: Font.Bold
                lineHeight: L10n.lineHeight(LineSpacing.SheetHeading, text)
                lineHeightMode: Text.ProportionalHeight
                color: AppTheme.colors.onSurface
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                width: parent.width
                visible: text !== ""
                text: root.prompt ? root.prompt.reason : ""
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.family: AppTheme.fontFamilies[0]
                font.pixelSize: 14
                lineHeight: L10n.lineHeight(LineSpacing.SheetSubtitle, text)
                lineHeightMode: Text.ProportionalHeight
                color: AppTheme.colors.textSecondary
            }
            TextField {
                id: field
                objectName: "passcodeField"
                width: parent.width
                echoMode: TextInput.Password
                inputMethodHints: Qt.ImhHiddenText | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                placeholderText: L10n.text("Passcode", "Passcode")
                enabled: root.prompt !== null && !root.prompt.checking
                onAccepted: root.confirm()
                Keys.onEscapePressed: if (root.prompt) root.prompt.cancel()
            }
            Text {
                objectName: "passcodePromptNote"
                width: parent.width
                visible: text !== ""
                text: root.prompt ? root.prompt.note : ""
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.family: AppTheme.fontFamilies[0]
                font.pixelSize: 13
                lineHeight: L10n.lineHeight(LineSpacing.FormHint, text)
                lineHeightMode: Text.ProportionalHeight
                color: root.prompt && root.prompt.noteIsError ? AppTheme.colors.errorText : AppTheme.colors.textSecondary
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 12
                readonly property real buttonWidth: (column.width - spacing) / 2

                PillButton {
                    objectName: "passcodeCancelButton"
                    width: parent.buttonWidth
                    kind: PillStyle.Outline
                    text: L10n.text("Cancel", "မလုပ်တော့ပါ")
                    pressAction: root.prompt && !root.prompt.checking ? () => root.prompt.cancel() : null
                }
                PillButton {
                    objectName: "passcodeSubmitButton"
                    width: parent.buttonWidth
                    text: root.prompt ? root.prompt.submitLabel : ""
                    busy: root.prompt !== null && root.prompt.checking
                    pressAction: root.prompt && root.prompt.canSubmit ? () => root.confirm() : null
                }
            }
        }
    }
}
