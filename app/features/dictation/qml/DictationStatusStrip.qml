import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Dictation

// Whether dictation is ready and what stands in its way: a coloured dot and one line, the microphone under
// it, the button that opens the host's settings pane for it, the microphone test and the switch.
Rectangle {
    id: strip
    objectName: "dictationStrip"

    property var model: null
    // What the user switched to, shown until the host has answered and been read again.
    property bool pending: false

    implicitHeight: Math.max(64, row.implicitHeight + 28)
    radius: 14
    color: DictationLook.stripBackground(AppTheme.dark)
    border.width: 1
    border.color: DictationLook.stripBorder(AppTheme.dark)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 12

        Rectangle {
            objectName: "stripDot"
            Layout.alignment: Qt.AlignVCenter
            width: 10
            height: 10
            radius: 5
            color: DictationLook.dotColor(strip.model ? strip.model.stripDot : 0, AppTheme.colors.textFaint)
        }
        ColumnLayout {
            // Takes what the buttons leave, however long its line: the title wraps instead.
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignVCenter
            spacing: 2
            Text {
                objectName: "stripTitle"
                Layout.fillWidth: true
                text: strip.model ? strip.model.stripTitle : ""
                color: AppTheme.colors.textPrimary
                font: AppTheme.font(15, Font.DemiBold)
                wrapMode: Text.Wrap
                lineHeightMode: Text.FixedHeight
                lineHeight: Math.round(font.pixelSize * L10n.lineHeight(LineSpacing.ResultTitle, text))
            }
            Text {
                objectName: "stripSecondLine"
                Layout.fillWidth: true
                visible: text !== ""
                text: strip.model ? strip.model.secondLine : ""
                color: AppTheme.colors.textSupporting
                font: AppTheme.font(12)
                elide: Text.ElideRight
            }
        }
        PillButton {
            objectName: "stripButton"
            Layout.alignment: Qt.AlignVCenter
            visible: strip.model !== null && strip.model.stripButton !== ""
            kind: PillStyle.Outline
            Layout.preferredHeight: 34
            labelSize: 14
            text: strip.model ? strip.model.stripButton : ""
            pressAction: () => strip.model.openPrivacy()
        }
        DictationTestMic {
            objectName: "testMic"
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredHeight: 34
            visible: strip.model !== null && strip.model.showMicTest
            model: strip.model
        }
        Switch {
            id: toggle
            objectName: "dictationSwitch"
            Layout.alignment: Qt.AlignVCenter
            visible: strip.model !== null && strip.model.showSwitch
            enabled: strip.model !== null && !strip.model.switching
            checked: strip.model ? (strip.model.switching ? strip.pending : strip.model.dictationOn) : false
            Accessible.name: L10n.text("Dictation", "အသံဖြင့်စာရိုက်", "dictation page")
            onToggled: {
                strip.pending = checked
                strip.model.setOn(checked)
                checked = Qt.binding(() => strip.model ? (strip.model.switching ? strip.pending : strip.model.dictationOn) : false)
            }
        }
    }
}
