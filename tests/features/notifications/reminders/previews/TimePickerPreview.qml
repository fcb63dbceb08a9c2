import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// The kit's time picker as the reminders open it, for looking at it rendered.
Rectangle {
    id: root
    width: 390
    height: 600
    color: AppTheme.colors.pageBackground
    Component {
        id: picker
        TimePickerDialog { hour: 9; minute: 0; helpText: L10n.text("Remind me at", "သတိပေးမယ့် အချိန်") }
    }
    Component.onCompleted: picker.createObject(root).open()
}
