import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n

// The due date's time, after its day was picked: hours and minutes on two wheels. OK sets that time;
// "No time" or dismissing it makes the due date the whole day.
Popup {
    id: dialog
    objectName: "todoTimeDialog"

    property var sheetState: null
    property int year: 0
    property int month: 0
    property int day: 0
    property bool chose: false

    function openFor(y, m, d) {
        year = y
        month = m
        day = d
        chose = false
        hours.currentIndex = sheetState.timePickerHour
        minutes.currentIndex = sheetState.timePickerMinute
        open()
    }
    function accept() {
        chose = true
        close()
        sheetState.chooseDueAt(year, month, day, hours.currentIndex, minutes.currentIndex)
    }
    onClosed: if (!chose && sheetState) sheetState.chooseDueDay(year, month, day)

    parent: Overlay.overlay
    modal: true
    dim: true
    anchors.centerIn: parent
    width: Math.min(320, (parent ? parent.width : 340) - 32)
    padding: 16
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: Rectangle { radius: 20; color: AppTheme.colors.surface }

    component Wheel: Tumbler {
        id: wheel
        property var label: index => index
        visibleItemCount: 5
        implicitWidth: 90
        implicitHeight: 180
        delegate: Component {
            Text {
                required property int index
                text: wheel.label(index)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font: AppTheme.titleMedium.font
                color: AppTheme.colors.textPrimary
                opacity: 1.0 - Math.abs(Tumbler.displacement) / (wheel.visibleItemCount / 2)
            }
        }
    }

    contentItem: ColumnLayout {
        spacing: 8
        Text {
            text: L10n.text("Time", "အချိန်")
            font: AppTheme.titleMedium.font
            color: AppTheme.colors.textPrimary
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 12
            Wheel {
                id: hours
                objectName: "hourWheel"
                model: 24
                label: index => dialog.sheetState ? dialog.sheetState.hourLabel(index) : index
                Accessible.name: L10n.text("Hour", "နာရီ")
            }
            Wheel {
                id: minutes
                objectName: "minuteWheel"
                model: 60
                label: index => (index < 10 ? "0" : "") + index
                Accessible.name: L10n.text("Minute", "မိနစ်")
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Button {
                objectName: "noTime"
                flat: true
                text: L10n.text("No time", "အချိန် မသတ်မှတ်ဘူး")
                font.capitalization: Font.MixedCase
                onClicked: dialog.close()
            }
            Item { Layout.fillWidth: true }
            Button {
                objectName: "timeOk"
                flat: true
                text: L10n.text("OK", "အိုကေ")
                font.capitalization: Font.MixedCase
                onClicked: dialog.accept()
            }
        }
    }
}
