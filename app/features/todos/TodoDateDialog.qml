import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n

// The due date's day: a month at a time, from 1 January of last year to 1 January five years ahead. A tap
// on a day picks it; Cancel or a tap outside changes nothing.
Popup {
    id: dialog
    objectName: "todoDateDialog"

    property var sheetState: null
    property int shownYear: 2000
    // 0 to 11, as MonthGrid counts.
    property int shownMonth: 0

    signal picked(int year, int month, int day)

    function openAt() {
        shownYear = sheetState.datePickerYear
        shownMonth = sheetState.datePickerMonth - 1
        open()
    }
    function step(by) {
        let month = shownMonth + by
        let year = shownYear
        if (month < 0) { month = 11; year -= 1 }
        if (month > 11) { month = 0; year += 1 }
        if (year < sheetState.firstPickableYear || year > sheetState.lastPickableYear)
            return
        shownYear = year
        shownMonth = month
    }

    parent: Overlay.overlay
    modal: true
    dim: true
    anchors.centerIn: parent
    width: Math.min(340, (parent ? parent.width : 360) - 32)
    padding: 16
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: Rectangle { radius: 20; color: AppTheme.colors.surface }

    contentItem: ColumnLayout {
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            ToolButton {
                objectName: "previousMonth"
                text: "‹"
                font.pixelSize: 22
                enabled: dialog.shownYear > dialog.sheetState.firstPickableYear || dialog.shownMonth > 0
                Accessible.name: L10n.text("Previous month", "ယခင်လ")
                onClicked: dialog.step(-1)
            }
            Text {
                objectName: "monthTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: dialog.sheetState ? dialog.sheetState.monthTitle(dialog.shownYear, dialog.shownMonth + 1) : ""
                font: AppTheme.titleMedium.font
                color: AppTheme.colors.textPrimary
            }
            ToolButton {
                objectName: "nextMonth"
                text: "›"
                font.pixelSize: 22
                enabled: dialog.shownYear < dialog.sheetState.lastPickableYear
                Accessible.name: L10n.text("Next month", "နောက်လ")
                onClicked: dialog.step(1)
            }
        }
        DayOfWeekRow {
            Layout.fillWidth: true
            locale: Qt.locale("en_GB")
            delegate: Text {
                required property string shortName
                text: shortName.charAt(0)
                horizontalAlignment: Text.AlignHCenter
                font: AppTheme.labelMedium.font
                color: AppTheme.colors.textSecondary
            }
        }
        MonthGrid {
            id: grid
            objectName: "monthGrid"
            Layout.fillWidth: true
            month: dialog.shownMonth
            year: dialog.shownYear
            locale: Qt.locale("en_GB")
            delegate: Item {
                id: cell
                required property int day
                required property int month
                required property int year
                readonly property bool inMonth: month === grid.month
                readonly property bool pickable: inMonth && dialog.sheetState
                                                 && dialog.sheetState.isPickable(year, month + 1, day)
                readonly property bool chosen: dialog.sheetState && dialog.sheetState.hasDue
                                               && year === dialog.sheetState.datePickerYear
                                               && month + 1 === dialog.sheetState.datePickerMonth
                                               && day === dialog.sheetState.datePickerDay
                implicitWidth: 40
                implicitHeight: 40
                opacity: inMonth ? 1 : 0
                Accessible.role: Accessible.Button
                Accessible.name: day
                TapHandler {
                    enabled: cell.pickable
                    onTapped: {
                        dialog.close()
                        dialog.picked(cell.year, cell.month + 1, cell.day)
                    }
                }
                Rectangle {
                    anchors.centerIn: parent
                    width: 36; height: 36; radius: 18
                    color: cell.chosen ? AppTheme.colors.primary : "transparent"
                }
                Text {
                    anchors.centerIn: parent
                    text: cell.day
                    font: AppTheme.bodyMedium.font
                    color: cell.chosen ? AppTheme.colors.onPrimary
                           : cell.pickable ? AppTheme.colors.textPrimary : AppTheme.colors.textFaint
                }
            }
        }
        Button {
            Layout.alignment: Qt.AlignRight
            flat: true
            text: L10n.text("Cancel", "မလုပ်တော့ပါ")
            font.capitalization: Font.MixedCase
            onClicked: dialog.close()
        }
    }
}
