import QtQuick
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.Widgets

// A chip under a voice of the people editor: a person (on when the voice is theirs), or a dashed action such as
// "New person". Ignores taps while the editor saves.
T.AbstractButton {
    id: chip

    property string label: ""
    property bool on: false
    property bool dashed: false
    property bool saving: false
    property var tapAction: null

    implicitHeight: 34
    implicitWidth: row.implicitWidth + 28
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: !dashed
    Accessible.checked: on
    Accessible.name: label
    onClicked: if (!saving && typeof tapAction === "function") tapAction()

    background: Rectangle {
        radius: height / 2
        color: chip.on ? Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.1) : "transparent"
        border.width: chip.visualFocus ? 2 : 1
        border.color: chip.on ? Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.4)
                              : chip.visualFocus ? AppTheme.colors.primary : AppTheme.components.divider
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 4
            Text {
                visible: chip.on || chip.dashed
                text: chip.dashed ? "+" : "✓"
                font: AppTheme.font(12, Font.Bold)
                color: chip.dashed ? AppTheme.colors.textSecondary : AppTheme.colors.primary
            }
            Text {
                text: chip.label
                textFormat: Text.PlainText
                font: AppTheme.font(13, chip.on ? Font.Bold : Font.Normal)
                color: chip.on ? AppTheme.colors.primary : chip.dashed ? AppTheme.colors.textSecondary : AppTheme.colors.textPrimary
            }
        }
    }
}
