import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.Notifications
import Corvella.Reminders

// The reminders section's pieces with two reminders (one without days) while notifications are off, for
// looking at them rendered: scripts/render.sh --component file://<this file>.
Rectangle {
    id: root
    width: 390
    height: 900
    color: AppTheme.colors.pageBackground

    function dots(on) {
        const names = [[7, "S", "Sunday"], [1, "M", "Monday"], [2, "T", "Tuesday"], [3, "W", "Wednesday"],
                       [4, "T", "Thursday"], [5, "F", "Friday"], [6, "S", "Saturday"]]
        return names.map(n => ({ weekday: n[0], narrow: n[1], name: n[2], on: on.indexOf(n[0]) >= 0 }))
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 40
        ColumnLayout {
            id: column
            x: 20
            y: 20
            width: Math.min(720, root.width - 40)
            spacing: 12
            SettingsPushPermissionBanner { Layout.fillWidth: true }
            TranscriptionNotifyHint {
                id: hint
                Layout.fillWidth: true
                Component.onCompleted: visible = true
            }
            CannotFireRow { Layout.fillWidth: true; hasAction: true }
            CannotFireRow { Layout.fillWidth: true; hasAction: false }
            ReminderCard {
                Layout.fillWidth: true
                card: ({ id: 1, hour: 8, minute: 30, timeLabel: "8:30 AM", timeName: "Remind me at 8:30 AM",
                         noDays: false, days: root.dots([1, 3]) })
            }
            ReminderCard {
                Layout.fillWidth: true
                opacity: 0.55
                card: ({ id: 2, hour: 21, minute: 5, timeLabel: "9:05 PM", timeName: "Remind me at 9:05 PM",
                         noDays: true, days: root.dots([]) })
            }
            AddReminderCard { Layout.fillWidth: true }
            RecordingRemindersSection { Layout.fillWidth: true }
        }
    }
}
