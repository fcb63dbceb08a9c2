import QtQuick
import Corvella.Theme
import Corvella.Widgets

// One value of the keep-recordings sheet: a radio mark (a spinner while it is being saved), the label with an
// optional badge, and the subtitle, red for the value that deletes right after transcribing.
Rectangle {
    id: row

    property string label: ""
    property string subtitle: ""
    property string badge: ""
    property bool danger: false
    property bool selected: false
    property bool savingHere: false
    property var tapAction: null

    implicitHeight: Math.max(56, texts.implicitHeight + 24)
    radius: 14
    color: AppTheme.colors.surface
    border.width: selected ? 2 : 1
    border.color: selected ? AppTheme.colors.accentText : AppTheme.colors.outline
    opacity: enabled || selected ? 1 : 0.6
    activeFocusOnTab: true
    Accessible.role: Accessible.RadioButton
    Accessible.name: row.label
    Accessible.description: row.subtitle
    Accessible.checkable: true
    Accessible.checked: row.selected
    Accessible.onPressAction: row.activate()
    Keys.onSpacePressed: row.activate()
    Keys.onReturnPressed: row.activate()

    function activate() {
        if (row.enabled && row.tapAction)
            row.tapAction()
    }

    TapHandler { enabled: row.enabled; onTapped: row.activate() }
    HoverHandler { cursorShape: Qt.PointingHandCursor }

    Item {
        id: mark
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 22
        height: 22
        Rectangle {
            visible: !row.savingHere
            anchors.fill: parent
            radius: 11
            color: "transparent"
            border.width: 2
            border.color: row.selected ? AppTheme.colors.accentText : AppTheme.colors.textSecondary
            Rectangle {
                visible: row.selected
                anchors.centerIn: parent
                width: 10
                height: 10
                radius: 5
                color: AppTheme.colors.accentText
            }
        }
        Spinner {
            visible: row.savingHere
            anchors.fill: parent
            color: AppTheme.colors.accentText
        }
    }

    Column {
        id: texts
        anchors.left: mark.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Row {
            spacing: 8
            Text {
                text: row.label
                font.pixelSize: AppTheme.bodyLarge.font.pixelSize
                font.bold: row.selected
                color: AppTheme.colors.textPrimary
            }
            Rectangle {
                visible: row.badge !== ""
                anchors.verticalCenter: parent.verticalCenter
                width: badgeText.implicitWidth + 12
                height: badgeText.implicitHeight + 4
                radius: height / 2
                color: AppTheme.components.settingsRowSelection
                Text {
                    id: badgeText
                    anchors.centerIn: parent
                    text: row.badge
                    font.pixelSize: 11
                    font.bold: true
                    color: AppTheme.colors.accentText
                }
            }
        }
        Text {
            visible: text !== ""
            width: parent.width
            wrapMode: Text.Wrap
            text: row.subtitle
            font: AppTheme.bodySmall.font
            color: row.danger ? AppTheme.colors.errorText : AppTheme.colors.textSecondary
        }
    }
}
