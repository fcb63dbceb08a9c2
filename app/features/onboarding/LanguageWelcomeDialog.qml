import QtQuick
import QtQuick.Templates as T
import Corvella.Widgets
import Corvella.Theme
import Corvella.L10n
import Corvella.Onboarding

// Asks which language the app should use: one card per app language and "Continue in …". `result` is the own
// name of the language chosen or continued in; a tap outside leaves it undefined.
T.Popup {
    id: root

    property var result: undefined

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    width: Math.min(400, (parent ? parent.width : 400) - 48)
    modal: true
    dim: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    padding: 24

    function finish(name) {
        result = name
        close()
    }

    AppLanguageModel { id: languages }

    T.Overlay.modal: Rectangle {
        objectName: "languageWelcomeBarrier"
        color: Qt.rgba(0, 0, 0, 0.6)
        Accessible.role: Accessible.Button
        Accessible.name: DialogStyle.dismissLabel()
    }

    background: PopupCard {}

    contentItem: PopupTheme {
        implicitHeight: column.implicitHeight
        Column {
            id: column
            width: parent.width
            spacing: 0

            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 56
                height: 56
                IconDisc {
                    anchors.fill: parent
                    diameter: 56
                    tone: DialogStyle.Teal
                }
                OnboardingGlyph {
                    anchors.centerIn: parent
                    size: 27
                    name: "translate"
                    color: PopupLook.colorsFor(DialogStyle.Teal, AppTheme.dark).icon
                }
            }
            Item { width: 1; height: 16 }
            Text {
                width: parent.width
                text: languages.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font: AppTheme.font(20, Font.Bold)
                color: AppTheme.colors.textPrimary
                lineHeight: L10n.languageLineHeight(LineSpacing.QuestionHeading)
            }
            Item { width: 1; height: 8 }
            Text {
                width: parent.width
                text: languages.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font: AppTheme.font(14, Font.Normal)
                color: AppTheme.colors.textSupportingStrong
                lineHeight: L10n.lineHeight(LineSpacing.SheetSubtitle, text)
            }
            Item { width: 1; height: 18 }
            Column {
                width: parent.width
                spacing: 10
                Repeater {
                    model: languages.languages
                    delegate: LanguageCard {
                        required property var modelData
                        width: parent.width
                        objectName: "languageCard-" + modelData.code
                        nativeName: modelData.nativeName
                        englishName: modelData.englishName
                        current: modelData.current
                        onClicked: root.finish(languages.choose(modelData.code))
                    }
                }
            }
            Item { width: 1; height: 20 }
            PillButton {
                objectName: "languageWelcomeContinue"
                width: parent.width
                height: 52
                kind: PillStyle.Primary
                text: languages.continueLabel
                pressAction: () => root.finish(languages.currentName)
            }
        }
    }
}
