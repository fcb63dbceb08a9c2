import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.Todos

// A to-do's due date as a pill: the busy event icon when overdue, its colour by done, overdue, due today or
// any other date, on a faint fill of that colour (none once done). Nothing without a due date.
Item {
    id: chip

    property string label: ""
    // "overdue", "today" or "other".
    property string tone: "other"
    property bool done: false

    readonly property color tint: chip.done ? TodoLook.doneColor
                                  : chip.tone === "overdue" ? AppTheme.colors.error
                                  : chip.tone === "today" ? AppTheme.accentFg(TodoLook.dueTodayColor)
                                  : AppTheme.colors.textSecondary

    visible: chip.label !== ""
    implicitWidth: visible ? content.implicitWidth + 14 : 0
    implicitHeight: visible ? 22 : 0

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: chip.done ? "transparent" : Qt.rgba(chip.tint.r, chip.tint.g, chip.tint.b, 0.12)
    }
    Row {
        id: content
        x: 7
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        TintedIcon {
            objectName: "dueIcon"
            anchors.verticalCenter: parent.verticalCenter
            width: 13; height: 13
            sourceSize: Qt.size(13, 13)
            source: chip.tone === "overdue" && !chip.done ? "icons/event-busy.svg" : "icons/event.svg"
            color: chip.tint
        }
        Text {
            objectName: "dueLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: chip.label
            color: chip.tint
            font.pixelSize: 12
            font.weight: Font.Medium
        }
    }
}
