import QtQuick
import Corvella.Theme

// Six boxes (three, a dash, three) over one invisible field that takes the digits. The box of the next digit
// is the active one while the field has focus.
Item {
    id: root

    property string code: ""
    property bool busy: false
    property bool hasError: false
    property var onChangedAction: null
    property var onSubmittedAction: null
    readonly property alias input: field

    implicitHeight: 60
    implicitWidth: 6 * 48 + 5 * 8 + 20

    readonly property real gap: 8
    readonly property real dashWidth: 20
    readonly property real boxWidth: Math.min(52, (width - 4 * gap - dashWidth - 2 * gap) / 6)
    readonly property color accent: AppTheme.colors.formAccent
    readonly property color neutral: AppTheme.components.codeBoxBorder
    readonly property color errorColor: AppTheme.colors.errorText

    function focusField() { field.forceActiveFocus() }

    Row {
        anchors.centerIn: parent
        spacing: root.gap

        Repeater {
            model: 7
            delegate: Item {
                readonly property bool isDash: index === 3
                readonly property int digitIndex: index < 3 ? index : index - 1
                readonly property bool active: !isDash && field.activeFocus && digitIndex === Math.min(root.code.length, 5)
                width: isDash ? root.dashWidth : root.boxWidth
                height: root.height

                Rectangle {
                    visible: parent.isDash
                    anchors.centerIn: parent
                    width: 12
                    height: 2
                    radius: 1
                    color: root.neutral
                }
                Rectangle {
                    objectName: parent.isDash ? "" : "otp-box-" + parent.digitIndex
                    visible: !parent.isDash
                    anchors.fill: parent
                    radius: 12
                    color: AppTheme.components.fieldFill
                    border.width: root.hasError || parent.active ? 2 : 1.5
                    border.color: root.hasError ? root.errorColor : (parent.active ? root.accent : root.neutral)
                    Behavior on border.color { ColorAnimation { duration: 140 } }

                    Text {
                        anchors.centerIn: parent
                        text: root.code.charAt(parent.parent.digitIndex)
                        color: AppTheme.colors.textPrimary
                        font.family: AppTheme.fontFamilies[0]
                        font.pixelSize: 26
                        font.bold: true
                    }
                }
            }
        }
    }

    TextInput {
        id: field
        objectName: "otp-code-field"
        anchors.fill: parent
        opacity: 0
        cursorVisible: false
        readOnly: root.busy
        focus: true
        inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
        text: root.code
        Accessible.name: "otp-code-field"
        onTextEdited: if (typeof root.onChangedAction === "function") root.onChangedAction(text)
        onAccepted: if (typeof root.onSubmittedAction === "function") root.onSubmittedAction()
        Component.onCompleted: forceActiveFocus()
    }

    // The model keeps only digits; put its text back when it dropped something.
    onCodeChanged: if (field.text !== code) field.text = code

    MouseArea {
        anchors.fill: parent
        onClicked: field.forceActiveFocus()
    }
}
