import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.MacSettings

// "Shortcut": the combination that starts dictation as a key cap, the line that says what to do or why the
// last combination was refused, and the buttons that record another, cancel a recording or go back to the
// default. An action left null hides or disables its button.
Item {
    id: row

    property string symbol: ""
    property bool recording: false
    property string error: ""
    property string defaultName: ""
    property var changeAction: null
    property var cancelAction: null
    property var useDefaultAction: null

    readonly property color accent: MacSettingsLook.recordingAccent()

    implicitHeight: Math.max(64, layout.implicitHeight + 24)
    width: parent ? parent.width : implicitWidth

    // On a narrow card the buttons go under the text, so that neither squeezes the other.
    readonly property bool narrow: width < 480

    GridLayout {
        id: layout
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 12
        anchors.topMargin: row.narrow ? 12 : 0
        anchors.bottomMargin: row.narrow ? 12 : 0
        columns: row.narrow ? 1 : 2
        columnSpacing: 10
        rowSpacing: 8
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: 2
            Text {
                text: "Shortcut"
                color: AppTheme.colors.textPrimary
                font: AppTheme.font(15, Font.DemiBold)
            }
            Text {
                objectName: "shortcutLine"
                Layout.fillWidth: true
                readonly property bool showsError: !row.recording && row.error !== ""
                text: row.recording ? MacSettingsTexts.recordingHint(L10n.languageCode)
                                    : (showsError ? row.error : L10n.text("Press to start, press again to finish.",
                                                                          "စတင်ရန် နှိပ်ပါ၊ ပြီးရန် ထပ်နှိပ်ပါ။"))
                color: showsError ? MacSettingsLook.refusal() : AppTheme.colors.textSupporting
                font: AppTheme.font(13)
                wrapMode: Text.Wrap
                lineHeightMode: Text.FixedHeight
                lineHeight: Math.round(font.pixelSize * L10n.lineHeight(LineSpacing.SmallPrint, text))
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
            spacing: 10
            PillButton {
                objectName: "shortcutUseDefault"
                visible: typeof row.useDefaultAction === "function" && !row.recording
                kind: PillStyle.Text
                height: 32
                labelSize: 13
                text: L10n.text("Use ", "သုံးမည် ") + row.defaultName
                pressAction: () => row.useDefaultAction()
            }
            Rectangle {
                objectName: "shortcutCap"
                Layout.preferredHeight: 32
                Layout.preferredWidth: Math.max(64, cap.implicitWidth + 20)
                radius: 8
                color: AppTheme.colors.surface
                border.width: row.recording ? 2 : 1
                border.color: row.recording ? row.accent : AppTheme.components.cardBorder
                Text {
                    id: cap
                    objectName: "shortcutCapText"
                    anchors.centerIn: parent
                    text: row.recording ? L10n.text("Press keys…", "ခလုတ်များ နှိပ်ပါ…") : row.symbol
                    color: row.recording ? row.accent : AppTheme.colors.textPrimary
                    font: AppTheme.font(14, Font.DemiBold)
                }
            }
            PillButton {
                objectName: "shortcutButton"
                kind: PillStyle.Text
                height: 32
                labelSize: 13
                text: row.recording ? L10n.text("Cancel", "မလုပ်တော့ပါ") : L10n.text("Change", "ပြောင်းမယ်")
                enabled: row.recording ? typeof row.cancelAction === "function" : typeof row.changeAction === "function"
                pressAction: () => {
                    if (row.recording)
                        row.cancelAction()
                    else
                        row.changeAction()
                }
            }
        }
    }
}
