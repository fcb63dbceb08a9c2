import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Reminders

// "Recording reminders" on the notification preferences page: the user's weekly reminders as cards, a row
// saying when notifications are off so that they cannot appear, and the card that adds one. A compose request
// left by the reminders introduction opens the time picker once the section is up.
Item {
    id: section
    objectName: "recordingRemindersSection"

    readonly property alias sectionState: sectionState
    property bool cardPickerOpen: false

    implicitHeight: column.implicitHeight

    RemindersSectionState {
        id: sectionState
        host: section
    }

    function remindMeAt() {
        return L10n.text("Remind me at", "သတိပေးမယ့် အချိန်")
    }
    function openPicker(hour, minute, onPicked, onDismissed) {
        const picker = pickerComponent.createObject(section, { hour: hour, minute: minute, helpText: remindMeAt() })
        picker.picked.connect(onPicked)
        picker.dismissed.connect(onDismissed)
        picker.open()
        return picker
    }
    function startAdd() {
        if (!sectionState.beginAdd())
            return
        openPicker(9, 0, (h, m) => sectionState.addAt(h, m), () => sectionState.cancelAdd())
    }
    function pickTimeFor(card) {
        if (cardPickerOpen)
            return
        cardPickerOpen = true
        const id = card.id
        openPicker(card.hour, card.minute, (h, m) => {
            cardPickerOpen = false
            sectionState.setTime(id, h, m)
        }, () => { cardPickerOpen = false })
    }

    Component {
        id: pickerComponent
        TimePickerDialog {}
    }

    Component.onCompleted: Qt.callLater(() => {
        if (sectionState.takeComposeRequest())
            section.startAdd()
    })

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 12

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Text {
                objectName: "remindersHeading"
                Layout.fillWidth: true
                text: L10n.text("Recording reminders", "အသံသွင်းဖို့ သတိပေးချက်များ")
                wrapMode: Text.Wrap
                font: AppTheme.titleMedium.font
                color: AppTheme.colors.textPrimary
                lineHeight: L10n.lineHeight(LineSpacing.ResultTitle, text)
                Accessible.role: Accessible.Heading
            }
            Text {
                Layout.fillWidth: true
                text: L10n.text("Get a nudge to record at the times you pick. Reminders live on this device only.",
                                "သင်ရွေးထားတဲ့ အချိန်တွေမှာ အသံသွင်းဖို့ သတိပေးပါမယ်။ သတိပေးချက်တွေက ဒီစက်ထဲမှာပဲ ရှိပါတယ်။")
                wrapMode: Text.Wrap
                font: AppTheme.bodyMedium.font
                color: AppTheme.colors.textSecondary
                lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
            }
        }

        Text {
            objectName: "remindersEmpty"
            Layout.fillWidth: true
            visible: sectionState.cards.length === 0
            text: L10n.text("No reminders yet. Pick a time and the days.", "သတိပေးချက် မရှိသေးပါ။ အချိန်နဲ့ နေ့တွေကို ရွေးပါ။")
            wrapMode: Text.Wrap
            font: AppTheme.bodyMedium.font
            color: AppTheme.colors.textSupporting
            lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
        }

        CannotFireRow {
            Layout.fillWidth: true
            visible: sectionState.showsCannotFire
            hasAction: sectionState.delivery === "needsPermission"
            onTurnOn: sectionState.enableNotifications()
        }

        Repeater {
            model: sectionState.cards
            delegate: ReminderCard {
                required property var modelData
                Layout.fillWidth: true
                card: modelData
                opacity: sectionState.dimmed ? 0.55 : 1
                onPickTime: section.pickTimeFor(modelData)
                onToggleDay: (weekday) => sectionState.toggleDay(modelData.id, weekday)
                onDeleteTapped: sectionState.remove(modelData.id)
            }
        }

        AddReminderCard {
            Layout.fillWidth: true
            onTapped: section.startAdd()
        }
    }
}
