import QtQuick
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// The large box that opens the file picker, announced as a button. Busy, it shows a spinner and takes no taps.
T.AbstractButton {
    id: root

    property bool busy: false
    property string title: ""
    property string formats: ""
    signal picked()

    implicitHeight: column.implicitHeight + 48
    enabled: !busy
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: title
    onClicked: if (!busy) picked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: 20
        color: AppTheme.components.cardColor
        border.color: root.hovered || root.visualFocus ? AppTheme.colors.formAccent : AppTheme.components.cardBorder
        border.width: root.visualFocus ? 2 : 1
    }
    contentItem: Item {
        Column {
            id: column
            anchors.centerIn: parent
            width: parent.width - 32
            spacing: 8
            IconDisc {
                anchors.horizontalCenter: parent.horizontalCenter
                diameter: 48
                tone: DialogStyle.Teal
                iconText: root.busy ? "" : "\u2191"
                Spinner {
                    anchors.centerIn: parent
                    visible: root.busy
                    running: visible
                    width: 22
                    height: 22
                    color: parent.colors.icon
                }
            }
            Text {
                objectName: "pickerTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.title
                wrapMode: Text.Wrap
                font.family: AppTheme.bodyLarge.font.family
                font.pixelSize: AppTheme.bodyLarge.font.pixelSize
                font.weight: 600
                color: AppTheme.colors.onSurface
            }
            Text {
                objectName: "pickerFormats"
                width: parent.width
                visible: !root.busy
                horizontalAlignment: Text.AlignHCenter
                text: root.formats
                wrapMode: Text.Wrap
                font.family: AppTheme.bodySmall.font.family
                font.pixelSize: AppTheme.bodySmall.font.pixelSize
                color: AppTheme.colors.textSupporting
            }
            Text {
                width: parent.width
                visible: !root.busy
                horizontalAlignment: Text.AlignHCenter
                text: "\u26E8 " + L10n.text("Private to your account — encrypted and never shared",
                                           "သင့်အကောင့်အတွက်ပဲ သီးသန့် — စာဝှက်ထားပြီး ဘယ်တော့မှ မမျှဝေပါ")
                wrapMode: Text.Wrap
                font.family: AppTheme.bodySmall.font.family
                font.pixelSize: AppTheme.bodySmall.font.pixelSize
                color: AppTheme.colors.textFaint
            }
        }
    }
}
