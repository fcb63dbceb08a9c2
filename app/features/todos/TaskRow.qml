import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Todos
import Corvella.WindowVisibility

// One to-do in a list: the tick box, the text with its meta line and source note, and the actions button; in
// the table form the assignee, due date and priority stand in columns, and in the compact form (the home
// preview) everything is denser and a tap on the text opens the to-do. The row changes nothing itself: it
// reports what the person did. A just-ticked row (leaving) looks done, waits, collapses and fades, then says
// exited.
Item {
    id: row

    // What todoRowData gives for the to-do.
    property var task: ({})
    property bool compact: false
    property bool table: false
    property bool leaving: false
    property bool selected: false
    // The row's actions (button, long press, leftward swipe, secondary click) exist only when the list
    // offers them; the compact form never shows the button.
    property bool actionsEnabled: false
    property bool contextMenuEnabled: false

    signal toggleRequested()
    signal tapped()
    signal actionsRequested()
    signal contextMenuRequested(point globalPosition)
    signal exited()

    readonly property bool shownDone: !!row.task.done || row.leaving
    readonly property bool hovered: hover.hovered
    readonly property bool hasMeta: !!row.task.hasNote && !row.compact
                                     || (!row.table && ((row.task.priority || "") !== "" || (row.task.owner || "") !== ""
                                                        || (row.task.dueLabel || "") !== ""))

    implicitHeight: Math.max(line.implicitHeight + (row.compact ? 8 : 16), 44) * exit.sizeFactor
    clip: exit.exiting || exit.sizeFactor < 1
    opacity: exit.fade

    TaskRowExit {
        id: exit
        leaving: row.leaving
        done: !!row.task.done
        reducedMotion: AppMotion.reduced
        onExited: row.exited()
    }

    Rectangle {
        objectName: "rowBackground"
        anchors.fill: parent
        visible: row.table
        radius: 8
        color: row.selected ? AppTheme.components.listSelection
               : row.hovered ? Qt.rgba(AppTheme.components.listSelection.r, AppTheme.components.listSelection.g,
                                       AppTheme.components.listSelection.b, AppTheme.components.listSelection.a * 0.5)
               : "transparent"
        Behavior on color { ColorAnimation { duration: 120 } }
    }

    HoverHandler { id: hover }
    TapHandler {
        objectName: "longPress"
        enabled: row.actionsEnabled
        acceptedButtons: Qt.LeftButton
        onLongPressed: row.actionsRequested()
    }
    TapHandler {
        objectName: "secondaryClick"
        enabled: row.actionsEnabled && row.contextMenuEnabled
        acceptedButtons: Qt.RightButton
        onTapped: (eventPoint) => row.contextMenuRequested(row.mapToGlobal(eventPoint.position))
    }
    DragHandler {
        id: swipe
        objectName: "swipe"
        enabled: row.actionsEnabled
        target: null
        xAxis.enabled: true
        yAxis.enabled: false
        onActiveChanged: {
            if (!active && swipe.activeTranslation.x < -40)
                row.actionsRequested()
        }
    }
    WheelHandler {
        // A touchpad's leftward swipe over the row.
        enabled: row.actionsEnabled
        acceptedDevices: PointerDevice.TouchPad
        target: null
        orientation: Qt.Horizontal
        property real travelled: 0
        onWheel: (event) => {
            travelled += event.pixelDelta.x
            if (travelled < -60) {
                travelled = 0
                row.actionsRequested()
            }
        }
        onActiveChanged: travelled = 0
    }

    Row {
        id: line
        x: row.compact ? 0 : 4
        width: row.width - x
        y: row.table ? (row.height - height) / 2 : (row.compact ? 4 : 8)
        spacing: 0

        Item {
            id: tickTarget
            objectName: "tickBox"
            width: TodoLook.tickColumnWidth
            height: 44
            y: row.table ? 0 : Math.min(0, (textBlock.firstLineHeight - 44) / 2)
            Accessible.role: Accessible.Button
            Accessible.checkable: true
            Accessible.checked: row.shownDone
            Accessible.name: row.shownDone ? L10n.text("Mark as not done", "မပြီးသေးဘူးလို့ မှတ်မယ်")
                                           : L10n.text("Mark as done", "ပြီးပြီလို့ မှတ်မယ်")
            Accessible.onPressAction: tickTap.tapped(null, Qt.LeftButton)

            Rectangle {
                id: box
                anchors.centerIn: parent
                width: 20; height: 20
                radius: 6
                color: row.shownDone ? TodoLook.doneColor : "transparent"
                border.width: row.shownDone ? 0 : 2
                border.color: AppTheme.colors.primary
                TintedIcon {
                    id: tick
                    anchors.centerIn: parent
                    width: 14; height: 14
                    sourceSize: Qt.size(14, 14)
                    source: "icons/check.svg"
                    color: AppTheme.colors.onPrimary
                    scale: row.shownDone ? 1 : 0
                    Behavior on scale { NumberAnimation { duration: AppMotion.reduced ? 0 : 220; easing.type: Easing.OutBack } }
                }
            }
            TapHandler {
                id: tickTap
                onTapped: {
                    if (!row.leaving)
                        row.toggleRequested()
                }
            }
        }

        Column {
            id: textBlock
            objectName: "content"
            width: line.width - tickTarget.width - (row.table ? cells.width : 0) - (actionsButton.visible ? actionsButton.width : 0)
            spacing: 4
            readonly property real firstLineHeight: textLabel.font.pixelSize * textLabel.lineHeight * 1.2
            Text {
                id: textLabel
                objectName: "taskText"
                width: parent.width
                text: row.task.text || ""
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: row.compact || !!row.task.done ? 2 : 3
                font.family: AppTheme.bodyMedium.font.family
                font.pixelSize: row.compact ? 14 : 15
                font.strikeout: row.shownDone
                lineHeight: L10n.readingBodyLineHeight(text)
                lineHeightMode: Text.ProportionalHeight
                color: row.shownDone ? TodoLook.doneColor : AppTheme.colors.textPrimary
                Behavior on color { ColorAnimation { duration: AppMotion.reduced ? 0 : 220 } }
            }
            Flow {
                objectName: "metaLine"
                width: parent.width
                visible: row.hasMeta
                spacing: 6
                PriorityChip {
                    visible: !row.table && label !== ""
                    priority: row.task.priority || ""
                    label: row.task.priorityLabel || ""
                    compact: row.compact
                    done: row.shownDone
                }
                SigneeChip {
                    visible: !row.table && name.trim() !== ""
                    name: row.task.owner || ""
                    compact: row.compact
                    done: row.shownDone
                }
                DueChip {
                    visible: !row.table && label !== ""
                    label: row.task.dueLabel || ""
                    tone: row.task.dueTone || "other"
                    done: row.shownDone
                }
                Row {
                    objectName: "noteLink"
                    visible: !!row.task.hasNote && !row.compact
                    height: 22
                    spacing: 4
                    TintedIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 13; height: 13
                        sourceSize: Qt.size(13, 13)
                        source: "icons/note.svg"
                        color: AppTheme.colors.textSecondary
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, textBlock.width - 20)
                        text: row.task.noteTitle || ""
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: AppTheme.colors.textSecondary
                        font.pixelSize: 12
                    }
                }
            }
            TapHandler {
                enabled: row.compact || row.actionsEnabled
                onTapped: row.compact ? row.tapped() : row.actionsRequested()
            }
        }

        Row {
            id: cells
            visible: row.table
            width: visible ? TodoLook.assigneeColumnWidth + TodoLook.dueColumnWidth + TodoLook.priorityColumnWidth : 0
            height: 22
            anchors.verticalCenter: parent.verticalCenter
            Item {
                objectName: "assigneeCell"
                width: TodoLook.assigneeColumnWidth; height: parent.height
                SigneeChip {
                    id: tableSignee
                    anchors.verticalCenter: parent.verticalCenter
                    name: row.task.owner || ""
                    done: row.shownDone
                    maximumWidth: parent.width - 8
                }
                Text { visible: !tableSignee.visible; anchors.verticalCenter: parent.verticalCenter; text: "\u2014"; color: TodoLook.doneColor }
            }
            Item {
                objectName: "dueCell"
                width: TodoLook.dueColumnWidth; height: parent.height
                DueChip {
                    id: tableDue
                    anchors.verticalCenter: parent.verticalCenter
                    label: row.task.dueLabel || ""
                    tone: row.task.dueTone || "other"
                    done: row.shownDone
                }
                Text { visible: !tableDue.visible; anchors.verticalCenter: parent.verticalCenter; text: "\u2014"; color: TodoLook.doneColor }
            }
            Item {
                objectName: "priorityCell"
                width: TodoLook.priorityColumnWidth; height: parent.height
                PriorityChip {
                    id: tablePriority
                    anchors.verticalCenter: parent.verticalCenter
                    priority: row.task.priority || ""
                    label: row.task.priorityLabel || ""
                    done: row.shownDone
                }
                Text { visible: !tablePriority.visible; anchors.verticalCenter: parent.verticalCenter; text: "\u2014"; color: TodoLook.doneColor }
            }
        }

        Item {
            id: actionsButton
            objectName: "actionsButton"
            visible: row.actionsEnabled && !row.compact
            width: visible ? TodoLook.actionsColumnWidth : 0
            height: 44
            y: row.table ? 0 : -10
            Accessible.role: Accessible.Button
            Accessible.name: L10n.text("To-do actions", "လုပ်စရာ လုပ်ဆောင်ချက်များ")
            Accessible.onPressAction: row.actionsRequested()
            Rectangle {
                anchors.centerIn: parent
                width: 32; height: 32; radius: 16
                color: AppTheme.components.listSelection
                opacity: actionsTap.pressed ? 1 : actionsHover.hovered ? 0.6 : 0
            }
            TintedIcon {
                anchors.centerIn: parent
                width: 18; height: 18
                sourceSize: Qt.size(18, 18)
                source: "icons/more-vert.svg"
                color: AppTheme.colors.textSecondary
            }
            HoverHandler { id: actionsHover }
            TapHandler { id: actionsTap; onTapped: row.actionsRequested() }
        }
    }
}
