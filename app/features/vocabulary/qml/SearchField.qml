import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// The search over the saved terms: a search icon, the field and, while something is typed, a clear button.
Rectangle {
    id: root

    property alias text: field.text
    signal edited(string text)

    implicitHeight: 44
    radius: 12
    color: AppTheme.components.fieldFill
    border.width: field.activeFocus ? 2 : 1
    border.color: field.activeFocus ? AppTheme.components.fieldFocusedBorder : AppTheme.components.fieldBorder

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 4
        spacing: 8
        TintedIcon {
            source: Qt.resolvedUrl("icons/search.svg")
            sourceSize: Qt.size(18, 18)
            color: AppTheme.colors.textSecondary
        }
        ChromelessTextField {
            id: field
            objectName: "searchField"
            Layout.fillWidth: true
            hintText: L10n.text("Search your words", "သင့်စကားလုံးတွေကို ရှာပါ")
            hintColor: AppTheme.components.fieldHint
            font: AppTheme.font(15)
            maximumLength: 120
            EnterKey.type: Qt.EnterKeySearch
            onTextEdited: root.edited(text)
        }
        AppBarIcon {
            objectName: "searchClear"
            visible: field.text !== ""
            iconSource: Qt.resolvedUrl("icons/close.svg")
            tooltip: L10n.text("Clear", "ရှင်းမယ်", "search")
            tapAction: () => {
                field.text = ""
                root.edited("")
            }
        }
    }
}
