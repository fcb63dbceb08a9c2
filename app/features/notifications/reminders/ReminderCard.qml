import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// One weekly reminder: its time in a pill that opens the time picker, a delete button, the seven days from
// Sunday as dots to toggle, and a warning while no day is picked.
Rectangle {
    id: root

    property var card: ({})
    signal pickTime()
    signal toggleDay(int weekday)
    signal deleteTapped()

    objectName: "reminderCard"
    implicitHeight: column.implicitHeight + 24
    radius: 14
    color: AppTheme.colors.surface
    border.width: 1
    border.color: AppTheme.colors.outline

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 10

        Item {
            Layout.fillWidth: true
            implicitHeight: 44
            T.AbstractButton {
                id: timePill
                objectName: "reminderTimePill"
                anchors.centerIn: parent
                implicitWidth: timeText.implicitWidth + 32
                implicitHeight: 40
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true
                Accessible.role: Accessible.Button
                Accessible.name: root.card.timeName || ""
                onClicked: root.pickTime()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                background: Rectangle {
                    radius: height / 2
                    color: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b,
                                   timePill.hovered || timePill.down ? 0.18 : 0.1)
                    border.width: timePill.visualFocus ? 1 : 0
                    border.color: AppTheme.colors.primary
                }
                contentItem: Text {
                    id: timeText
                    text: root.card.timeLabel || ""
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font: AppTheme.font(20, Font.Bold)
                    color: AppTheme.colors.textPrimary
                }
            }
            AppBarIcon {
                objectName: "reminderDelete"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 44
                height: 44
                iconSource: Qt.resolvedUrl("icons/close.svg")
                tooltip: L10n.text("Delete reminder", "သတိပေးချက် ဖျက်မယ်")
                tapAction: () => root.deleteTapped()
            }
        }

        Row {
            Layout.alignment: Qt.AlignHCenter
            spacing: Math.max(2, Math.min(10, (column.width - 7 * 36) / 6))
            Repeater {
                model: root.card.days || []
                delegate: T.AbstractButton {
                    id: dot
                    required property var modelData
                    objectName: "reminderDay" + modelData.weekday
                    width: 36
                    height: 36
                    checkable: false
                    focusPolicy: Qt.StrongFocus
                    hoverEnabled: true
                    Accessible.role: Accessible.CheckBox
                    Accessible.checkable: true
                    Accessible.checked: modelData.on
                    Accessible.name: modelData.name
                    onClicked: root.toggleDay(modelData.weekday)
                    Keys.onSpacePressed: clicked()
                    background: Rectangle {
                        radius: 18
                        color: dot.modelData.on ? AppTheme.colors.primary
                                                : Qt.rgba(AppTheme.colors.onSurface.r, AppTheme.colors.onSurface.g,
                                                          AppTheme.colors.onSurface.b, dot.hovered ? 0.12 : 0.06)
                        border.width: dot.visualFocus ? 2 : 0
                        border.color: AppTheme.colors.primary
                    }
                    contentItem: Text {
                        text: dot.modelData.narrow
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font: AppTheme.font(13, Font.DemiBold)
                        color: dot.modelData.on ? AppTheme.colors.onPrimary : AppTheme.colors.textSecondary
                    }
                }
            }
        }

        Text {
            objectName: "reminderNoDays"
            Layout.fillWidth: true
            visible: root.card.noDays === true
            text: L10n.text("No days picked, so this reminder is off.", "နေ့ မရွေးရသေးလို့ ဒီသတိပေးချက် ပိတ်ထားပါတယ်။")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font: AppTheme.font(13)
            color: AppTheme.colors.warning
            lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
        }
    }
}
