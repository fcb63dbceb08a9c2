import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.Widgets
import Corvella.Notifications
import Corvella.Reminders

// The reminders introduction and the two permission sheets side by side, for looking at them rendered:
// scripts/render.sh --component file://<this file> --size 1200x700.
Rectangle {
    id: root
    width: 1200
    height: 700
    color: AppTheme.colors.pageBackground

    Row {
        x: 10
        y: 10
        spacing: 10
        Repeater {
            model: [introSheet, nudgeSheet, hintSheet]
            delegate: Rectangle {
                required property var modelData
                width: 380
                height: loader.item ? loader.item.implicitHeight : 0
                radius: 24
                color: AppTheme.components.sheetBackground
                Loader { id: loader; width: parent.width; sourceComponent: parent.modelData }
            }
        }
    }
    Component { id: introSheet; ReminderIntroSheet {} }
    Component { id: nudgeSheet; PushPermissionSheet {} }
    Component { id: hintSheet; TranscriptionNotifyPermissionSheet {} }
}
