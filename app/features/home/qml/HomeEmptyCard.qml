import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.Notes
import Corvella.Home

// For a user without notes of their own: what recording does in three steps, and "Start recording", which
// asks the shell to start a recording.
Rectangle {
    id: card

    required property HomeScreenModel model

    objectName: "homeEmptyCard"
    implicitHeight: column.implicitHeight + 40
    radius: 16
    color: AppTheme.components.cardColor
    border.width: 1
    border.color: AppTheme.components.cardBorder

    Column {
        id: column
        x: 20
        y: 20
        width: parent.width - 40
        spacing: 16

        Text {
            objectName: "homeEmptyTitle"
            width: parent.width
            text: card.model.emptyTitle
            font.pixelSize: Math.round(17 * AppTheme.textScale)
            font.bold: true
            color: AppTheme.colors.onSurface
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            lineHeightMode: Text.FixedHeight
            lineHeight: Math.round(font.pixelSize * L10n.lineHeight(LineSpacing.SheetHeading, text))
        }

        RowLayout {
            width: parent.width
            spacing: 4
            HomeHowItWorksStep {
                Layout.alignment: Qt.AlignTop
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                icon: "microphone"
                title: L10n.text("Record", "အသံသွင်း", "home")
                caption: L10n.text("Speak naturally", "သဘာဝအတိုင်း ပြောပါ")
            }
            NoteGlyph {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 11
                size: 14
                name: Qt.resolvedUrl("icons/arrow-right.svg")
                color: AppTheme.colors.textSecondary
            }
            HomeHowItWorksStep {
                Layout.alignment: Qt.AlignTop
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                icon: "sparkle"
                title: L10n.text("Transcribe", "စာသားပြောင်း", "home")
                caption: L10n.text("AI converts speech", "AI က အသံကို စာပြောင်းပေး")
            }
            NoteGlyph {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 11
                size: 14
                name: Qt.resolvedUrl("icons/arrow-right.svg")
                color: AppTheme.colors.textSecondary
            }
            HomeHowItWorksStep {
                Layout.alignment: Qt.AlignTop
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                icon: "head-thinking"
                title: L10n.text("Refine", "ပြုပြင်", "home")
                caption: L10n.text("Polish your note", "မှတ်စုကို သပ်ရပ်အောင်လုပ်")
            }
        }

        PillButton {
            objectName: "homeStartRecording"
            width: parent.width
            implicitHeight: 48
            text: L10n.text("Start recording", "အသံသွင်းမယ်", "home")
            // The primary pill draws its label in white in both themes.
            iconSource: Qt.resolvedUrl("icons/microphone-white.svg")
            pressAction: () => card.model.startRecording()
        }
    }
}
