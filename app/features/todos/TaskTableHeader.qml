import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Todos

// The column titles over the table form of the rows, sharing their column widths, with a thin line under them.
Item {
    id: header
    implicitHeight: 32

    component ColumnTitle: Text {
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        color: AppTheme.colors.textSecondary
        font.pixelSize: 11
        font.weight: Font.DemiBold
        font.letterSpacing: 0.6
        elide: Text.ElideRight
        maximumLineCount: 1
        text: (title || "").toUpperCase()
        property string title: ""
    }

    Row {
        x: 4
        width: header.width - x
        height: header.height
        Item { width: TodoLook.tickColumnWidth; height: 1 }
        Item {
            width: parent.width - TodoLook.tickColumnWidth - TodoLook.assigneeColumnWidth - TodoLook.dueColumnWidth
                   - TodoLook.priorityColumnWidth - TodoLook.actionsColumnWidth
            height: parent.height
            ColumnTitle { width: parent.width; title: L10n.text("To-do", "ဆောင်ရွက်ရန်", "to-do table") }
        }
        Item {
            width: TodoLook.assigneeColumnWidth; height: parent.height
            ColumnTitle { width: parent.width; title: L10n.text("Assignee", "တာဝန်ယူသူ") }
        }
        Item {
            width: TodoLook.dueColumnWidth; height: parent.height
            ColumnTitle { width: parent.width; title: L10n.text("Due date", "နောက်ဆုံးရက်") }
        }
        Item {
            width: TodoLook.priorityColumnWidth; height: parent.height
            ColumnTitle { width: parent.width; title: L10n.text("Priority", "ဦးစားပေး") }
        }
        Item { width: TodoLook.actionsColumnWidth; height: 1 }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: AppTheme.components.divider
    }
}
