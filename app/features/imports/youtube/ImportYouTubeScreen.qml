import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Import
import Corvella.ImportYouTube

// "/import/youtube": paste a link to one video and turn its captions into a note. The wait may be stopped; the
// import goes on and its note is announced when it arrives.
Rectangle {
    id: root

    // The link handed over by the caller, if any.
    property var initialLink: null
    property alias state: screenState

    color: AppTheme.colors.pageBackground

    YouTubeImportScreenState {
        id: screenState
        screen: root
        initialLink: root.initialLink || ""
        onTextReplaced: {
            if (field.text !== screenState.text)
                field.text = screenState.text
            field.cursorPosition = field.text.length
        }
        onUnfocusRequested: field.focus = false
    }

    CaptureAppBar {
        id: header
        title: L10n.text("Import from YouTube", "YouTube ကနေ ထည့်သွင်းမယ်")
        closeAction: () => screenState.close()
    }

    Flickable {
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: column.implicitHeight + 48
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            readonly property bool wide: root.width >= 600
            width: wide ? Math.min(560, root.width - 40) : root.width - 40
            x: (root.width - width) / 2
            y: 16
            spacing: 16

            CaptureHero { icon: "\u25B6" }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: L10n.text("Paste a YouTube link", "YouTube လင့်ခ် ကူးထည့်ပါ")
                wrapMode: Text.Wrap
                font.family: AppTheme.titleLarge.font.family
                font.pixelSize: AppTheme.titleLarge.font.pixelSize
                font.weight: 700
                color: AppTheme.colors.onSurface
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: L10n.text("We’ll pull the video’s captions and turn them into a summarized note.",
                                "ဗီဒီယိုရဲ့ စာတန်းထိုးတွေကို ယူပြီး အနှစ်ချုပ် မှတ်စုအဖြစ် ပြောင်းပေးပါမယ်။")
                wrapMode: Text.Wrap
                lineHeightMode: Text.ProportionalHeight
                lineHeight: L10n.lineHeight(LineSpacing.SheetSubtitle, text)
                font.family: AppTheme.bodyMedium.font.family
                font.pixelSize: AppTheme.bodyMedium.font.pixelSize
                color: AppTheme.colors.textSupporting
            }
            Rectangle {
                objectName: "linkBox"
                width: parent.width
                height: Math.max(56, field.height + 24)
                radius: 16
                color: AppTheme.components.cardColor
                opacity: screenState.fieldEnabled ? 1 : 0.6
                border.width: screenState.showInvalid || field.activeFocus ? 2 : 1
                border.color: screenState.showInvalid ? AppTheme.colors.error
                                                      : field.activeFocus ? AppTheme.components.fieldFocusedBorder
                                                                          : AppTheme.components.fieldBorder
                Text {
                    id: linkIcon
                    anchors.left: parent.left
                    anchors.leftMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: "\u2197"
                    font.pixelSize: 16
                    color: AppTheme.colors.textSupporting
                    Accessible.ignored: true
                }
                // One to three lines: a long link wraps anywhere, and the box grows with it.
                T.TextArea {
                    id: field
                    objectName: "linkField"
                    readonly property real lineHeight: fontMetrics.height
                    anchors.left: linkIcon.right
                    anchors.leftMargin: 10
                    anchors.right: pasteButton.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    height: Math.min(Math.max(contentHeight, lineHeight), 3 * lineHeight)
                    clip: true
                    enabled: screenState.fieldEnabled
                    focus: !root.initialLink
                    wrapMode: TextEdit.WrapAnywhere
                    placeholderText: screenState.fieldHint
                    placeholderTextColor: AppTheme.colors.textSecondary
                    color: AppTheme.colors.onSurface
                    selectionColor: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g,
                                            AppTheme.colors.primary.b, 0.3)
                    inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                    font.family: AppTheme.bodyLarge.font.family
                    font.pixelSize: AppTheme.bodyLarge.font.pixelSize
                    Accessible.name: placeholderText
                    onTextChanged: if (text !== screenState.text) screenState.setText(text)
                    onActiveFocusChanged: if (!activeFocus) screenState.focusLost()
                    // Enter imports (the keyboard's Go); a link has no line breaks of its own.
                    Keys.onReturnPressed: screenState.importLink()
                    Keys.onEnterPressed: screenState.importLink()
                    Component.onCompleted: {
                        text = screenState.text
                        if (focus)
                            forceActiveFocus()
                    }
                    FontMetrics {
                        id: fontMetrics
                        font: field.font
                    }
                }
                PillButton {
                    id: pasteButton
                    objectName: "pasteButton"
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    height: 36
                    kind: PillStyle.Text
                    iconText: "\u{1F4CB}"
                    text: L10n.text("Paste", "ကူးထည့်မယ်")
                    pressAction: screenState.fieldEnabled ? () => screenState.paste() : null
                }
            }
            CaptureErrorCallout {
                objectName: "youtubeError"
                width: parent.width
                visible: screenState.showCallout
                title: screenState.calloutTitle
                body: screenState.calloutBody
            }
            CapturePrimaryButton {
                objectName: "importButton"
                label: L10n.text("Import", "ထည့်သွင်းမယ်")
                busyLabel: L10n.text("Fetching transcript…", "စာတန်းထိုး ယူနေပါတယ်…")
                glyph: "\u2193"
                busy: screenState.waiting
                tapAction: screenState.canSubmit || screenState.waiting ? () => screenState.importLink() : null
            }
            CaptureWaitRow {
                objectName: "waitRow"
                width: parent.width
                visible: screenState.waiting
                message: L10n.text("This can take up to a minute.", "တစ်မိနစ်လောက်အထိ ကြာနိုင်ပါတယ်။")
                buttonLabel: L10n.text("Cancel", "မလုပ်တော့ပါ")
                buttonAction: () => screenState.cancelWait()
            }
            CaptureStoppedWaitingRow {
                objectName: "stoppedWaitingRow"
                width: parent.width
                visible: !screenState.waiting && screenState.inFlight && screenState.stoppedWaiting
                message: L10n.text("Stopped waiting. It's still being imported — we'll let you know when it's ready.",
                                   "စောင့်တာ ရပ်လိုက်ပါပြီ။ import ဆက်လုပ်နေတုန်းပါ — အဆင်သင့်ဖြစ်ရင် အသိပေးပါမယ်။")
            }
        }
    }
}
