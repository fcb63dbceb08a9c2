import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Todos

// The to-do pieces side by side, for looking at them in both languages and themes: the pills, the rows in
// their full, table and compact forms, a row leaving, the table header, the placeholder and the all-done card.
Rectangle {
    id: gallery
    color: AppTheme.colors.pageBackground
    implicitWidth: 390
    implicitHeight: 844

    readonly property bool wide: width >= 900

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        clip: true

        Column {
            id: column
            x: 16
            y: 16
            width: gallery.width - 32
            spacing: 14

            Text {
                text: L10n.text("To-do pieces", "လုပ်စရာ အစိတ်အပိုင်းများ")
                color: AppTheme.colors.textPrimary
                font.pixelSize: 20
                font.weight: Font.DemiBold
            }
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    model: TodoGallerySamples.rows
                    delegate: DueChip { required property var modelData; label: modelData.dueLabel; tone: modelData.dueTone; done: modelData.done }
                }
                Repeater {
                    model: TodoGallerySamples.priorities
                    delegate: PriorityChip {
                        required property var modelData
                        priority: modelData.priority
                        label: modelData.label
                        compact: modelData.compact
                        done: modelData.done
                    }
                }
                Repeater {
                    model: ["Mya", "Jon", "Aung", "Su Su", "Thandar", "Priya"]
                    delegate: SigneeChip { required property string modelData; name: modelData }
                }
            }

            Text { text: L10n.text("Rows", "အတန်းများ"); color: AppTheme.colors.textSecondary; font.pixelSize: 13 }
            TaskTableHeader { width: parent.width; visible: gallery.wide }
            Repeater {
                model: TodoGallerySamples.rows
                delegate: TaskRow {
                    required property var modelData
                    required property int index
                    width: column.width
                    task: modelData
                    table: gallery.wide
                    selected: gallery.wide && index === 1
                    actionsEnabled: true
                }
            }
            Text { text: L10n.text("Compact", "ကျစ်လျစ်"); color: AppTheme.colors.textSecondary; font.pixelSize: 13 }
            Repeater {
                model: TodoGallerySamples.rows.slice(0, 3)
                delegate: TaskRow { required property var modelData; width: column.width; task: modelData; compact: true; actionsEnabled: true }
            }
            TodoAllDoneCard { width: parent.width }
            TodoSkeleton { width: parent.width }
        }
    }
}
