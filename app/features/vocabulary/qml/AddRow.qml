import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Vocabulary

// The field for typing a term and its Add button. The screen decides whether adding is possible at all
// (online, not full) and what went wrong; the row only refuses a blank entry and a second tap while adding.
ColumnLayout {
    id: root

    property alias text: field.text
    property bool rowEnabled: true
    property bool adding: false
    property string errorText: ""
    readonly property bool canAdd: VocabularyRowRules.canAdd(root.rowEnabled, root.adding, field.text)
    readonly property string counterText: VocabularyRowRules.counterText(field.length)

    // Every change of the text (the screen clears its error), and a request to add the typed text.
    signal edited()
    signal addRequested()

    function submit() {
        if (root.canAdd)
            root.addRequested()
    }

    spacing: 4

    RowLayout {
        Layout.fillWidth: true
        spacing: 10

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 48
            radius: 12
            color: AppTheme.components.fieldFill
            border.width: field.activeFocus ? 2 : 1
            border.color: root.errorText !== "" ? AppTheme.colors.errorText
                        : field.activeFocus ? AppTheme.components.fieldFocusedBorder : AppTheme.components.fieldBorder
            opacity: field.enabled ? 1 : 0.6
            ChromelessTextField {
                id: field
                objectName: "addField"
                x: 14
                width: parent.width - 28
                anchors.verticalCenter: parent.verticalCenter
                hintText: L10n.text("Add a name, place or brand", "နာမည်၊ နေရာ ဒါမှမဟုတ် အမှတ်တံဆိပ် ထည့်ပါ")
                hintColor: AppTheme.components.fieldHint
                font: AppTheme.font(L10n.readingBodyFontPixelSize)
                maximumLength: VocabularyRowRules.maxLength
                enabled: root.rowEnabled && !root.adding
                EnterKey.type: Qt.EnterKeyDone
                onTextChanged: root.edited()
                onAccepted: root.submit()
            }
        }

        Rectangle {
            id: addButton
            objectName: "addButton"
            Layout.preferredHeight: 48
            Layout.preferredWidth: Math.max(72, addLabel.implicitWidth + 32)
            radius: 12
            color: root.canAdd || root.adding ? AppTheme.components.buttonBackground
                                             : VocabularyLook.inert(AppTheme.components.buttonBackground)
            Accessible.role: Accessible.Button
            Accessible.name: addLabel.text
            Accessible.onPressAction: root.submit()
            Text {
                id: addLabel
                anchors.centerIn: parent
                visible: !root.adding
                text: L10n.text("Add", "ထည့်မယ်", "vocabulary")
                font: AppTheme.font(14, Font.DemiBold)
                color: AppTheme.colors.onPrimary
            }
            Spinner {
                objectName: "addSpinner"
                anchors.centerIn: parent
                width: 18
                height: 18
                visible: root.adding
                running: visible
                color: AppTheme.colors.onPrimary
            }
            MouseArea {
                anchors.fill: parent
                enabled: root.canAdd
                cursorShape: root.canAdd ? Qt.PointingHandCursor : Qt.ArrowCursor
                onClicked: root.submit()
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        visible: root.errorText !== "" || root.counterText !== ""
        spacing: 8
        Text {
            objectName: "addError"
            Layout.fillWidth: true
            Layout.leftMargin: 4
            text: root.errorText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            font: AppTheme.font(12)
            lineHeightMode: Text.FixedHeight
            lineHeight: Math.round(font.pixelSize * L10n.lineHeight(LineSpacing.SmallPrint, text))
            color: AppTheme.colors.errorText
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
        Text {
            objectName: "addCounter"
            Layout.alignment: Qt.AlignTop
            visible: root.counterText !== ""
            text: root.counterText
            font: AppTheme.font(12)
            color: AppTheme.colors.textSecondary
        }
    }
}
