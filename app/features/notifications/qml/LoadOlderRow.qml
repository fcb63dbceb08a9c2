import QtQuick
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// Below a full live window: fetches the next older page. While one loads it shows a spinner and takes no taps.
T.AbstractButton {
    id: row
    property bool loading: false

    implicitHeight: Math.max(52, label.implicitHeight + 24)
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: label.text
    enabled: !loading
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Item {
        Text {
            id: label
            anchors.centerIn: parent
            visible: !row.loading
            text: L10n.text("Show older notifications", "အရင် အသိပေးချက်တွေ ပြမယ်")
            color: AppTheme.colors.primary
            font: AppTheme.font(14, Font.DemiBold)
        }
        Spinner {
            anchors.centerIn: parent
            visible: row.loading
            running: row.loading
            width: 20
            height: 20
            color: AppTheme.colors.primary
        }
    }
}
