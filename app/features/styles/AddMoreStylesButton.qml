import QtQuick
import QtQuick.Templates as T
import Corvella.Styles
import Corvella.Theme
import Corvella.L10n

// An outlined box with a plus and "Add more styles", and the hint under it.
Column {
    id: more

    signal tapped()
    readonly property color accent: StylesScreenLook.accent(AppTheme.dark)

    spacing: 8

    T.AbstractButton {
        objectName: "addMoreStyles"
        width: parent.width
        implicitHeight: 52
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        Accessible.role: Accessible.Button
        Accessible.name: label.text
        onClicked: more.tapped()
        background: Rectangle {
            radius: 14
            color: parent.hovered ? StyleLook.faint(more.accent, 0.06) : "transparent"
            border.width: 1.5
            border.color: StyleLook.faint(more.accent, 0.6)
        }
        contentItem: Item {
            Row {
                anchors.centerIn: parent
                spacing: 8
                Text { text: "+"; font: AppTheme.font(18, Font.Bold); color: more.accent; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    id: label
                    anchors.verticalCenter: parent.verticalCenter
                    text: L10n.text("Add more styles", "ပုံစံ ထပ်ထည့်မယ်")
                    font: AppTheme.font(14, Font.DemiBold)
                    color: more.accent
                }
            }
        }
    }
    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: L10n.text("Browse the catalog to add more rewriting styles to your library",
                        "စာကြည့်တိုက်ထဲ ပြန်ရေးပုံစံ ထပ်ထည့်ဖို့ ကတ်တလောက်ကို ကြည့်ပါ")
        font: AppTheme.font(12)
        color: AppTheme.colors.textSupporting
        lineHeightMode: Text.ProportionalHeight
        lineHeight: L10n.lineHeight(LineSpacing.SmallPrint, text)
    }
}
