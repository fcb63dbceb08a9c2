import QtQuick
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.Onboarding

// A language in the welcome dialog: its own name in bold over its English name, and a check when current.
T.AbstractButton {
    id: root

    property string nativeName: ""
    property string englishName: ""
    property bool current: false

    implicitHeight: Math.max(60, names.implicitHeight + 24)
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: nativeName
    Accessible.checkable: true
    Accessible.checked: current

    background: Rectangle {
        radius: 14
        color: root.current ? Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.1)
                            : AppTheme.components.cardColor
        border.width: root.current || root.visualFocus ? 1.5 : 1
        border.color: root.current || root.visualFocus ? AppTheme.colors.primary : AppTheme.components.cardBorder
    }
    contentItem: Item {
        Column {
            id: names
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.right: mark.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                width: parent.width
                text: root.nativeName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: AppTheme.font(16, Font.Bold)
                color: AppTheme.colors.textPrimary
            }
            Text {
                width: parent.width
                visible: root.englishName !== ""
                text: root.englishName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: AppTheme.font(13, Font.Normal)
                color: AppTheme.colors.textSupporting
            }
        }
        OnboardingGlyph {
            id: mark
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            size: 22
            name: root.current ? "check-circle" : "circle"
            color: root.current ? AppTheme.colors.primary : AppTheme.colors.outline
        }
    }
}
