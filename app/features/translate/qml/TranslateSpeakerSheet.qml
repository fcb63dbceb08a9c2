import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Translate

// Who is speaking: "female" or "male", so that translations use the right polite words and voice. Choosing
// closes the sheet with the value; dismissing answers nothing.
Item {
    id: root
    objectName: "translateSpeakerSheet"

    property string current: ""

    implicitWidth: 560
    implicitHeight: column.implicitHeight + 24

    Rectangle {
        anchors.fill: parent
        radius: 24
        color: AppTheme.colors.surface
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
    }

    ColumnLayout {
        id: column
        x: 20
        width: parent.width - 40
        spacing: 8

        TranslateGrip { Layout.alignment: Qt.AlignHCenter }
        Text {
            Layout.fillWidth: true
            Layout.topMargin: 12
            text: L10n.text("Who is speaking?", "ဘယ်သူ ပြောနေတာလဲ?")
            font: AppTheme.font(AppTheme.titleMedium.font.pixelSize, Font.Bold)
            color: AppTheme.colors.onSurface
            wrapMode: Text.Wrap
        }
        Text {
            Layout.fillWidth: true
            text: L10n.text("So the translation uses the right polite words and voice.",
                            "ဘာသာပြန်ချက်မှာ သင့်တော်တဲ့ ယဉ်ကျေးစကားနဲ့ အသံကို သုံးနိုင်ဖို့ပါ။")
            font: AppTheme.bodyMedium.font
            lineHeight: 1.5
            color: AppTheme.translate.muted
            wrapMode: Text.Wrap
        }
        Repeater {
            model: [
                { value: "female", label: L10n.text("A woman", "အမျိုးသမီး") },
                { value: "male", label: L10n.text("A man", "အမျိုးသား") },
            ]
            Item {
                id: option
                required property var modelData
                objectName: "translateSpeaker_" + modelData.value
                readonly property bool chosen: root.current === modelData.value
                Layout.fillWidth: true
                implicitHeight: 52
                Rectangle {
                    anchors.fill: parent
                    radius: 12
                    visible: hover.hovered
                    color: AppTheme.components.listSelection
                }
                Row {
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 14
                    Rectangle {
                        objectName: "translateSpeakerRadio"
                        width: 22
                        height: 22
                        radius: 11
                        color: "transparent"
                        border.width: 2
                        border.color: AppTheme.translate.accent
                        anchors.verticalCenter: parent.verticalCenter
                        Rectangle {
                            anchors.centerIn: parent
                            width: 12
                            height: 12
                            radius: 6
                            visible: option.chosen
                            color: AppTheme.translate.accent
                        }
                    }
                    Text {
                        text: option.modelData.label
                        font: AppTheme.font(15, Font.DemiBold)
                        color: AppTheme.colors.onSurface
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                HoverHandler { id: hover }
                TapHandler { onTapped: ModalSheets.close(root, option.modelData.value) }
                Accessible.role: Accessible.RadioButton
                Accessible.checked: option.chosen
                Accessible.name: option.modelData.label
            }
        }
    }
}
