import QtQuick
import Corvella.Styles
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.L10n

// The row that opens the custom style form: a mark in a tinted circle, a heading, "Write your own AI
// instructions" and a chevron.
T.AbstractButton {
    id: row

    property string heading: ""
    property string mark: "+"

    implicitHeight: 60
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: heading

    background: Rectangle {
        radius: 12
        color: StyleLook.faint(AppTheme.colors.primary, row.hovered ? 0.12 : 0.07)
        border.width: 1
        border.color: StyleLook.faint(AppTheme.colors.primary, 0.35)
    }
    contentItem: null

    Rectangle {
        id: disc
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 34; height: 34; radius: 17
        color: StyleLook.faint(AppTheme.colors.primary, 0.16)
        Text {
            anchors.centerIn: parent
            text: row.mark
            font.pixelSize: 16
            font.weight: Font.Bold
            color: AppTheme.colors.primary
        }
    }
    Column {
        anchors.left: disc.right
        anchors.leftMargin: 12
        anchors.right: chevron.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text {
            width: parent.width
            text: row.heading
            elide: Text.ElideRight
            font.family: AppTheme.fontFamilies[0]
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: AppTheme.colors.textPrimary
        }
        Text {
            width: parent.width
            text: L10n.text("Write your own AI instructions", "ကိုယ်ပိုင် AI ညွှန်ကြားချက် ရေးပါ")
            elide: Text.ElideRight
            font.family: AppTheme.fontFamilies[0]
            font.pixelSize: 12
            color: AppTheme.colors.textSupporting
        }
    }
    Text {
        id: chevron
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: "\u203A"
        font.pixelSize: 22
        color: AppTheme.components.rowChevron
    }
}
