import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Corvella.Widgets
import Corvella.Theme
import Corvella.L10n

// A time of day on two wheels, hours (00–23) and minutes, under a help text. OK answers picked(hour, minute);
// Cancel, Escape or a click outside answer dismissed(). It answers once and then destroys itself, so the
// caller makes one with createObject and opens it.
T.Popup {
    id: dialog
    objectName: "timePickerDialog"

    property int hour: 9
    property int minute: 0
    property string helpText: ""
    property bool answered: false

    signal picked(int hour, int minute)
    signal dismissed()

    function accept() {
        if (answered)
            return
        answered = true
        const h = hours.currentIndex
        const m = minutes.currentIndex
        close()
        picked(h, m)
    }

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(320, (parent ? parent.width : 340) - 32)
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    modal: true
    dim: true
    focus: true
    padding: 20
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    // Set before the wheels are shown, so that they open on the time rather than spin to it.
    Component.onCompleted: {
        hours.currentIndex = Math.max(0, Math.min(23, hour))
        minutes.currentIndex = Math.max(0, Math.min(59, minute))
        hours.positionViewAtIndex(hours.currentIndex, Tumbler.Center)
        minutes.positionViewAtIndex(minutes.currentIndex, Tumbler.Center)
    }
    onOpened: hours.forceActiveFocus()
    onClosed: {
        if (!answered) {
            answered = true
            dismissed()
        }
        destroy()
    }

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0x13 / 255, 0x21 / 255, 0x2F / 255, 0.4)
        Accessible.role: Accessible.Button
        Accessible.name: DialogStyle.dismissLabel()
    }
    background: PopupCard {}

    component Wheel: Tumbler {
        id: wheel
        visibleItemCount: 5
        implicitWidth: 80
        implicitHeight: 180
        focusPolicy: Qt.StrongFocus
        Keys.onUpPressed: currentIndex = (currentIndex + count - 1) % count
        Keys.onDownPressed: currentIndex = (currentIndex + 1) % count
        Keys.onReturnPressed: dialog.accept()
        Keys.onEnterPressed: dialog.accept()
        delegate: Component {
            Text {
                required property int index
                text: (index < 10 ? "0" : "") + index
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font: AppTheme.font(22, Font.DemiBold)
                color: AppTheme.colors.textPrimary
                opacity: 1.0 - Math.abs(Tumbler.displacement) / (wheel.visibleItemCount / 2)
            }
        }
        Rectangle {
            anchors.centerIn: parent
            width: parent.width
            height: parent.height / parent.visibleItemCount
            radius: 10
            z: -1
            color: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b,
                           wheel.activeFocus ? 0.16 : 0.08)
        }
    }

    contentItem: ColumnLayout {
        spacing: 12
        Text {
            objectName: "timePickerHelp"
            Layout.fillWidth: true
            visible: dialog.helpText !== ""
            text: dialog.helpText
            wrapMode: Text.Wrap
            font: AppTheme.font(13, Font.DemiBold)
            color: AppTheme.colors.textSecondary
            lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 8
            Wheel {
                id: hours
                objectName: "hourWheel"
                model: 24
                Accessible.name: L10n.text("Hour", "နာရီ")
            }
            Text {
                text: ":"
                font: AppTheme.font(22, Font.DemiBold)
                color: AppTheme.colors.textPrimary
            }
            Wheel {
                id: minutes
                objectName: "minuteWheel"
                model: 60
                Accessible.name: L10n.text("Minute", "မိနစ်")
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            AppDialogAction {
                objectName: "timePickerCancel"
                Layout.fillWidth: true
                text: L10n.text("Cancel", "မလုပ်တော့ပါ")
                onClicked: dialog.close()
            }
            PopupButton {
                objectName: "timePickerOk"
                Layout.fillWidth: true
                text: L10n.text("OK", "အိုကေ")
                onClicked: dialog.accept()
            }
        }
    }
}
