import QtQuick
import QtQuick.Controls
import Corvella.Widgets
import Corvella.Theme
import Corvella.L10n
import Corvella.Onboarding

// The survey after sign-up: what the user records and where they heard of the app. Only Finish closes it, with
// true, once the answers are saved.
Rectangle {
    id: root

    readonly property alias model: prefs

    color: AppTheme.components.sheetBackground
    implicitWidth: 560
    implicitHeight: Window.window ? Window.window.height : 760

    PostSignupPreferencesModel {
        id: prefs
        onFinished: ModalSheets.close(root, true)
    }

    Flickable {
        id: scroller
        objectName: "prefsScroller"
        anchors.fill: parent
        contentHeight: column.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            x: 24
            y: 20
            width: scroller.width - 48
            spacing: 0

            Item {
                width: parent.width
                height: chip.implicitHeight
                AppLanguageChip {
                    id: chip
                    objectName: "prefsLanguageChip"
                    anchors.right: parent.right
                }
            }
            Item { width: 1; height: 16 }
            Text {
                width: parent.width
                text: prefs.useCaseTitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(22, Font.Bold)
                color: AppTheme.colors.textPrimary
                lineHeight: L10n.languageLineHeight(LineSpacing.QuestionHeading)
            }
            Item { width: 1; height: 6 }
            Text {
                width: parent.width
                text: prefs.useCaseLine
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(14, Font.Normal)
                color: AppTheme.colors.textSupporting
                lineHeight: L10n.languageLineHeight(LineSpacing.QuestionLine)
            }
            Item { width: 1; height: 16 }
            Flow {
                width: parent.width
                spacing: 10
                Repeater {
                    model: prefs.useCases
                    delegate: OptionChip {
                        required property var modelData
                        objectName: "useCase-" + modelData.id
                        text: modelData.label
                        iconName: modelData.icon
                        selected: modelData.selected
                        onClicked: prefs.toggleUseCase(modelData.id)
                    }
                }
            }
            Item { width: 1; height: 24 }
            Rectangle { width: parent.width; height: 1; color: AppTheme.components.divider }
            Item { width: 1; height: 24 }
            Text {
                width: parent.width
                text: prefs.sourceTitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(19, Font.Bold)
                color: AppTheme.colors.textPrimary
                lineHeight: L10n.languageLineHeight(LineSpacing.QuestionHeading)
            }
            Item { width: 1; height: 6 }
            Text {
                width: parent.width
                text: prefs.sourceLine
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(14, Font.Normal)
                color: AppTheme.colors.textSupporting
                lineHeight: L10n.languageLineHeight(LineSpacing.QuestionLine)
            }
            Item { width: 1; height: 16 }
            Flow {
                width: parent.width
                spacing: 10
                Repeater {
                    model: prefs.sources
                    delegate: OptionChip {
                        required property var modelData
                        objectName: "source-" + modelData.id
                        text: modelData.label
                        iconName: modelData.icon
                        selected: modelData.selected
                        onClicked: prefs.chooseSource(modelData.id)
                    }
                }
            }
            Item { width: 1; height: 28 }
            PillButton {
                objectName: "prefs-finish"
                width: parent.width
                height: 52
                kind: PillStyle.Primary
                text: prefs.finishLabel
                busy: prefs.saving
                pressAction: prefs.canFinish ? (() => { root.forceActiveFocus(); prefs.finish() }) : null
            }
            Item { width: 1; height: 12 }
            Text {
                width: parent.width
                visible: !Qt.inputMethod.visible
                text: prefs.footNote
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                font: AppTheme.font(12, Font.Normal)
                color: AppTheme.colors.textFaint
            }
        }
    }
}
