import QtQuick
import QtQuick.Controls
import Corvella.Widgets
import Corvella.Theme
import Corvella.Onboarding

// The app language as a small chip; a tap opens a menu of the app languages and choosing one switches to it.
AbstractButton {
    id: root

    readonly property alias menu: menu

    implicitHeight: 34
    implicitWidth: row.implicitWidth + 24
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: languages.chipAccessibleName
    ToolTip.visible: hovered && !menu.visible
    ToolTip.text: languages.chipLabel
    onClicked: menu.popup(root, 0, root.height + 4)

    AppLanguageModel { id: languages }

    background: Rectangle {
        radius: 10
        color: AppTheme.components.chipBackground
        border.width: root.visualFocus ? 1.5 : 1
        border.color: root.visualFocus ? AppTheme.colors.primary : AppTheme.components.cardBorder
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            OnboardingGlyph {
                anchors.verticalCenter: parent.verticalCenter
                size: 16
                name: "translate"
                color: AppTheme.colors.textSecondary
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: languages.currentName
                textFormat: Text.PlainText
                font: AppTheme.font(13, Font.DemiBold)
                color: AppTheme.colors.textPrimary
                Accessible.ignored: true
            }
            OnboardingGlyph {
                anchors.verticalCenter: parent.verticalCenter
                size: 16
                name: "expand-more"
                color: AppTheme.colors.textSecondary
            }
        }
    }

    AppMenu {
        id: menu
        Instantiator {
            model: languages.languages
            delegate: MenuItem {
                required property var modelData
                objectName: "languageChipItem-" + modelData.code
                height: 44
                checkable: true
                checked: modelData.current
                text: modelData.nativeName
                onTriggered: languages.choose(modelData.code)
            }
            onObjectAdded: (index, object) => menu.insertItem(index, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
        }
    }
}
