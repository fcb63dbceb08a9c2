import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.AppRouter
import Corvella.Todos

// The one form a to-do is written or changed in: its text, a due date with or without a time, an assignee
// and a priority; for a to-do from a note, where it came from. It closes with the draft
// {text, dueAt, dueAllDay, clearDue, owner, priority}, or with nothing when dismissed or left for the note.
Flickable {
    id: sheet
    objectName: "addTodoSheet"

    property string initialText: ""
    property var initialDueAt: undefined
    property bool initialDueAllDay: false
    property string initialOwner: ""
    property string initialPriority: ""
    property string sourceNoteTitle: ""
    property string sourceNoteId: ""
    property string title: ""
    property string cta: ""
    // A TodoSheetHandler of the caller: told every change, asked to save. Without one the sheet closes with
    // the draft.
    property var handler: null

    readonly property alias sheetState: sheetState
    readonly property alias textField: textField
    readonly property alias dateDialog: dateDialog
    readonly property alias timeDialog: timeDialog

    implicitHeight: Math.min(content.implicitHeight, (Window.height > 0 ? Window.height : 800) * 0.9)
    contentHeight: content.implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    AddTodoSheetState {
        id: sheetState
        initialText: sheet.initialText
        initialDueAt: sheet.initialDueAt
        initialDueAllDay: sheet.initialDueAllDay
        initialOwner: sheet.initialOwner
        initialPriority: sheet.initialPriority
        handler: sheet.handler
        onCloseRequested: draft => ModalSheets.close(sheet, draft)
    }

    Component.onCompleted: textField.forceActiveFocus()

    function openSourceNote() {
        const id = sheet.sourceNoteId
        ModalSheets.close(sheet, null)
        AppRouter.router.push("/note/" + id)
    }

    Rectangle {
        width: sheet.width
        height: Math.max(sheet.height, content.implicitHeight)
        color: AppTheme.colors.surface
        radius: 24
    }

    Column {
        id: content
        width: sheet.width
        topPadding: 12
        bottomPadding: 24
        spacing: 14
        enabled: !sheetState.saving

        SheetGrip {
            anchors.horizontalCenter: parent.horizontalCenter
            Rectangle { width: 40; height: 4; radius: 2; color: AppTheme.components.sheetHandle }
        }
        Text {
            objectName: "addTodoTitle"
            x: 20
            width: sheet.width - 40
            text: sheet.title !== "" ? sheet.title : L10n.text("New to-do", "ဆောင်ရွက်ရန် အသစ်")
            font.family: AppTheme.titleLarge.font.family
            font.pixelSize: AppTheme.titleLarge.font.pixelSize
            font.bold: true
            color: AppTheme.colors.textPrimary
            wrapMode: Text.Wrap
        }

        Column {
            x: 20
            width: sheet.width - 40
            spacing: 6
            visible: sheet.sourceNoteTitle !== ""
            Text {
                text: L10n.text("Where this came from", "ဒါ ဘယ်ကလာလဲ")
                font: AppTheme.labelMedium.font
                color: AppTheme.colors.textSecondary
            }
            Rectangle {
                objectName: "sourceBlock"
                width: parent.width
                height: Math.max(44, sourceRow.implicitHeight + 16)
                radius: 10
                color: AppTheme.accentBg(AppTheme.colors.primary)
                Accessible.role: sheet.sourceNoteId !== "" ? Accessible.Button : Accessible.StaticText
                Accessible.name: sheet.sourceNoteTitle
                RowLayout {
                    id: sourceRow
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    spacing: 8
                    TintedIcon {
                        source: "icons/note.svg"
                        sourceSize: Qt.size(18, 18)
                        color: AppTheme.colors.primary
                    }
                    Text {
                        Layout.fillWidth: true
                        text: sheet.sourceNoteTitle
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: AppTheme.bodyMedium.font
                        color: AppTheme.colors.textPrimary
                    }
                    TintedIcon {
                        visible: sheet.sourceNoteId !== ""
                        source: "icons/open-in-new.svg"
                        sourceSize: Qt.size(16, 16)
                        color: AppTheme.colors.primary
                    }
                }
                TapHandler {
                    enabled: sheet.sourceNoteId !== ""
                    onTapped: sheet.openSourceNote()
                }
            }
        }

        TextArea {
            id: textField
            objectName: "todoTextField"
            x: 20
            width: sheet.width - 40
            readonly property real lineHeight: fontMetrics.lineSpacing
            height: Math.min(Math.max(implicitHeight, 44), lineHeight * 4 + topPadding + bottomPadding)
            placeholderText: L10n.text("What needs doing?", "ဘာလုပ်ဖို့ လိုလဲ။")
            wrapMode: TextEdit.Wrap
            leftPadding: 12
            rightPadding: 12
            topPadding: 11
            bottomPadding: 11
            readOnly: sheetState.saving
            text: sheetState.text
            font: AppTheme.bodyLarge.font
            color: AppTheme.colors.textPrimary
            placeholderTextColor: AppTheme.colors.textFaint
            onTextChanged: if (text !== sheetState.text) sheetState.setText(text)
            Keys.onReturnPressed: event => { if (event.modifiers & Qt.ShiftModifier) event.accepted = false; else sheetState.submit() }
            Keys.onEnterPressed: sheetState.submit()
            background: Rectangle {
                radius: 10
                color: "transparent"
                border.width: textField.activeFocus ? 2 : 1
                border.color: textField.activeFocus ? AppTheme.colors.primary : AppTheme.colors.outline
            }
            FontMetrics { id: fontMetrics; font: textField.font }
        }

        RowLayout {
            x: 20
            width: sheet.width - 40
            spacing: 10
            Rectangle {
                objectName: "dueDateButton"
                visible: !sheetState.hasDue
                Layout.preferredHeight: 44
                Layout.preferredWidth: dueButtonRow.implicitWidth + 24
                radius: 10
                color: "transparent"
                border.width: 1
                border.color: AppTheme.colors.outline
                Accessible.role: Accessible.Button
                Accessible.name: dueButtonLabel.text
                Row {
                    id: dueButtonRow
                    anchors.centerIn: parent
                    spacing: 6
                    TintedIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        source: "icons/event.svg"
                        sourceSize: Qt.size(18, 18)
                        color: AppTheme.colors.primary
                    }
                    Text {
                        id: dueButtonLabel
                        anchors.verticalCenter: parent.verticalCenter
                        text: L10n.text("Due date", "နောက်ဆုံးရက်")
                        font: AppTheme.labelLarge.font
                        color: AppTheme.colors.textPrimary
                    }
                }
                TapHandler { onTapped: dateDialog.openAt() }
            }
            Rectangle {
                objectName: "dueChip"
                visible: sheetState.hasDue
                Layout.preferredHeight: 36
                Layout.preferredWidth: dueRow.implicitWidth + 16
                radius: 18
                color: AppTheme.accentBg(AppTheme.colors.primary)
                Row {
                    id: dueRow
                    anchors.centerIn: parent
                    spacing: 6
                    TintedIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        source: "icons/event.svg"
                        sourceSize: Qt.size(16, 16)
                        color: AppTheme.colors.primary
                    }
                    Text {
                        objectName: "dueChipLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: sheetState.dueLabel
                        font: AppTheme.labelLarge.font
                        color: AppTheme.colors.primary
                    }
                    Text {
                        objectName: "removeDue"
                        anchors.verticalCenter: parent.verticalCenter
                        text: "✕"
                        font.pixelSize: 13
                        color: AppTheme.colors.textSecondary
                        Accessible.role: Accessible.Button
                        Accessible.name: L10n.text("Remove due date", "ရက်ကို ဖယ်မယ်")
                        TapHandler { margin: 12; onTapped: sheetState.removeDue() }
                    }
                }
                TapHandler { onTapped: dateDialog.openAt() }
            }
            TextField {
                id: ownerField
                objectName: "ownerField"
                Layout.fillWidth: true
                Layout.preferredHeight: 44
                leftPadding: 34
                verticalAlignment: TextInput.AlignVCenter
                topPadding: 0
                bottomPadding: 0
                placeholderText: L10n.text("Assign to", "တာဝန်ပေးမယ်")
                text: sheetState.owner
                readOnly: sheetState.saving
                font: AppTheme.bodyMedium.font
                color: AppTheme.colors.textPrimary
                placeholderTextColor: AppTheme.colors.textFaint
                onTextChanged: if (text !== sheetState.owner) sheetState.setOwner(text)
                onAccepted: sheetState.submit()
                background: Rectangle {
                    radius: 10
                    color: "transparent"
                    border.width: ownerField.activeFocus ? 2 : 1
                    border.color: ownerField.activeFocus ? AppTheme.colors.primary : AppTheme.colors.outline
                    TintedIcon {
                        x: 10
                        anchors.verticalCenter: parent.verticalCenter
                        source: "icons/person.svg"
                        sourceSize: Qt.size(16, 16)
                        color: AppTheme.colors.textSecondary
                    }
                }
            }
        }

        Row {
            x: 20
            spacing: 8
            visible: sheetState.reminderText !== ""
            TintedIcon {
                source: "icons/bell.svg"
                sourceSize: Qt.size(14, 14)
                color: AppTheme.colors.textSecondary
            }
            Text {
                objectName: "reminderLine"
                width: sheet.width - 70
                text: sheetState.reminderText
                wrapMode: Text.Wrap
                font: AppTheme.bodySmall.font
                color: AppTheme.colors.textSecondary
                lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
            }
        }

        // The pills stand at the end of the priority line, or under it when the line is too narrow for both.
        Item {
            id: priorityLine
            x: 20
            width: sheet.width - 40
            readonly property bool fits: priorityLabel.implicitWidth + pills.implicitWidth + 16 <= width
            height: priorityLine.fits ? Math.max(priorityLabel.implicitHeight, pills.implicitHeight)
                                      : priorityLabel.implicitHeight + 4 + pills.implicitHeight
            Row {
                id: priorityLabel
                y: priorityLine.fits ? (priorityLine.height - height) / 2 : 0
                spacing: 8
                TintedIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    source: "icons/flag.svg"
                    sourceSize: Qt.size(16, 16)
                    color: AppTheme.colors.textSecondary
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: L10n.text("Priority", "ဦးစားပေး")
                    font: AppTheme.bodyMedium.font
                    color: AppTheme.colors.textPrimary
                }
            }
            Row {
                id: pills
                x: priorityLine.fits ? priorityLine.width - width : 0
                y: priorityLine.fits ? (priorityLine.height - height) / 2 : priorityLabel.implicitHeight + 4
                spacing: 8
                Repeater {
                    model: [
                        { value: "low", label: L10n.text("Low", "မကြီး", "to-do priority") },
                        { value: "medium", label: L10n.text("Med", "အလယ်အလတ်") },
                        { value: "high", label: L10n.text("High", "အရေးကြီး", "to-do priority") }
                    ]
                    delegate: PillTapTarget {
                        id: pillTarget
                        required property var modelData
                        objectName: "priority_" + modelData.value
                        readonly property bool chosen: sheetState.priority === modelData.value
                        readonly property color hue: TodoLook.priorityColor(modelData.value)
                        accessibleLabel: modelData.label
                        tapAction: () => sheetState.tapPriority(pillTarget.modelData.value)
                        Accessible.checked: chosen
                        Rectangle {
                            implicitWidth: pillLabel.implicitWidth + 18
                            implicitHeight: 30
                            radius: 15
                            color: pillTarget.chosen ? AppTheme.accentBg(pillTarget.hue) : "transparent"
                            border.width: 1
                            border.color: pillTarget.chosen ? Qt.rgba(AppTheme.accentFg(pillTarget.hue).r, AppTheme.accentFg(pillTarget.hue).g,
                                                                      AppTheme.accentFg(pillTarget.hue).b, 0.4)
                                                            : AppTheme.colors.outline
                            Text {
                                id: pillLabel
                                anchors.centerIn: parent
                                text: pillTarget.modelData.label
                                font: AppTheme.labelLarge.font
                                color: pillTarget.chosen ? AppTheme.accentFg(pillTarget.hue) : AppTheme.colors.textSecondary
                            }
                        }
                    }
                }
            }
        }

        Rectangle {
            objectName: "sheetError"
            x: 20
            width: sheet.width - 40
            visible: sheetState.errorText !== ""
            height: visible ? errorRow.implicitHeight + 20 : 0
            radius: 10
            color: AppTheme.colors.errorContainer
            Accessible.role: Accessible.AlertMessage
            Accessible.name: sheetState.errorText
            Row {
                id: errorRow
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                TintedIcon {
                    source: "icons/error-outline.svg"
                    sourceSize: Qt.size(16, 16)
                    color: AppTheme.colors.errorText
                }
                Text {
                    objectName: "sheetErrorText"
                    width: sheet.width - 84
                    text: sheetState.errorText
                    wrapMode: Text.Wrap
                    font: AppTheme.bodySmall.font
                    color: AppTheme.colors.errorText
                    lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
                }
            }
        }

        PillButton {
            objectName: "submitTodo"
            x: 20
            width: sheet.width - 40
            height: 48
            enabled: sheetState.canSubmit
            busy: sheetState.saving
            text: sheet.cta !== "" ? sheet.cta : L10n.text("Add to-do", "ဆောင်ရွက်ရန် ထည့်မယ်")
            pressAction: sheetState.canSubmit ? function() { sheetState.submit() } : null
        }
    }

    TodoDateDialog {
        id: dateDialog
        sheetState: sheetState
        onPicked: (year, month, day) => timeDialog.openFor(year, month, day)
    }
    TodoTimeDialog {
        id: timeDialog
        sheetState: sheetState
    }
}
