import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// Said above the reminder cards while notifications are off, so that none of them can appear; with an
// action, a button to turn notifications on.
Rectangle {
    id: row
    objectName: "reminderCannotFireRow"

    property bool hasAction: false
    signal turnOn()

    implicitHeight: content.implicitHeight + (stacked && hasAction ? 12 : 20)
    radius: 12
    color: Qt.rgba(AppTheme.colors.warning.r, AppTheme.colors.warning.g, AppTheme.colors.warning.b, 0.12)

    // Narrow, the button sits under the text at the trailing end, so that the text keeps a readable width.
    readonly property bool stacked: width < 520

    GridLayout {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 12
        anchors.rightMargin: 8
        columns: row.stacked ? 2 : 3
        columnSpacing: 10
        rowSpacing: 0
        TintedIcon {
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            source: Qt.resolvedUrl("icons/bell-off.svg")
            sourceSize: Qt.size(40, 40)
            color: AppTheme.colors.warning
        }
        Text {
            Layout.fillWidth: true
            text: L10n.text("Notifications are off, so these reminders can't appear.",
                            "အသိပေးချက် ပိတ်ထားလို့ ဒီသတိပေးချက်တွေ မပေါ်နိုင်ပါ။")
            wrapMode: Text.Wrap
            font: AppTheme.bodyMedium.font
            color: AppTheme.colors.textPrimary
            lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
        }
        PillButton {
            objectName: "reminderTurnOn"
            visible: row.hasAction
            Layout.columnSpan: row.stacked ? 2 : 1
            Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
            Layout.minimumWidth: 48
            Layout.preferredHeight: 44
            kind: PillStyle.Text
            text: L10n.text("Turn on notifications", "အသိပေးချက်တွေ ဖွင့်မယ်")
            pressAction: () => row.turnOn()
        }
    }
}
