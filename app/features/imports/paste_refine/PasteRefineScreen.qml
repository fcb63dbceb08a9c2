import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Import
import Corvella.GuestLimit
import Corvella.PasteRefine

// "/paste-refine": a text note that saves while it is typed (also offline), and one button that rewrites it in
// the chosen style and language, titles it and opens it.
Rectangle {
    id: root

    // The text handed over by the caller, if any; it is not saved until the user edits, refines or leaves.
    property var initialText: null
    property alias state: screenState

    color: AppTheme.colors.pageBackground

    PasteRefineScreenState {
        id: screenState
        screen: root
        initialText: root.initialText || ""
        onLimitReached: (limit) => GuestLimit.showLimitReachedDialog(root, limit)
        onToast: (message) => AppToast.success(root, message)
        onTextReset: if (editor.text !== screenState.text) editor.text = screenState.text
    }

    CaptureAppBar {
        id: header
        title: L10n.text("Text Note", "စာသားမှတ်စု")
        closeAction: () => screenState.close()

        Text {
            id: status
            objectName: "saveStatus"
            text: screenState.statusText
            font.family: AppTheme.bodySmall.font.family
            font.pixelSize: AppTheme.bodySmall.font.pixelSize
            color: screenState.statusWaiting ? AppTheme.colors.progressPending : AppTheme.colors.textSupporting
            Behavior on text {
                SequentialAnimation {
                    NumberAnimation { target: status; property: "opacity"; to: 0; duration: 100 }
                    PropertyAction {}
                    NumberAnimation { target: status; property: "opacity"; to: 1; duration: 100 }
                }
            }
        }
    }

    Flickable {
        id: flick
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: Math.max(column.implicitHeight + 32, height)
        flickableDirection: Flickable.VerticalFlick
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            readonly property bool wide: root.width >= 600
            width: wide ? Math.min(720, root.width - 40) : root.width - 40
            x: (root.width - width) / 2
            y: 8
            spacing: 14

            // Not a Row: a Row laid out while the page had no width yet keeps the button off to the left.
            Item {
                id: introRow
                width: parent.width
                height: Math.max(intro.implicitHeight, pasteButton.height)
                Text {
                    id: intro
                    anchors.left: parent.left
                    anchors.right: pasteButton.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: L10n.text("Your note saves as you type. Refine it with AI when you're ready.",
                                    "ရိုက်နေရင်း အလိုအလျောက် သိမ်းပေးပါတယ်။ အဆင်သင့်ဖြစ်ရင် AI နဲ့ သပ်ရပ်အောင် ပြင်နိုင်ပါတယ်။")
                    wrapMode: Text.Wrap
                    lineHeightMode: Text.ProportionalHeight
                    lineHeight: L10n.lineHeight(LineSpacing.FormHint, text)
                    font.family: AppTheme.bodySmall.font.family
                    font.pixelSize: AppTheme.bodySmall.font.pixelSize
                    color: AppTheme.colors.textSupporting
                }
                PillButton {
                    id: pasteButton
                    objectName: "pasteButton"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    height: 36
                    kind: PillStyle.Text
                    iconText: "\u2398"
                    text: L10n.text("Paste", "ကူးထည့်မယ်")
                    pressAction: screenState.refining ? null : () => {
                        const result = screenState.paste(editor.selectionStart, editor.selectionEnd)
                        if (!result.ok) {
                            AppToast.error(root, screenState.nothingToPaste())
                            return
                        }
                        editor.text = result.text
                        editor.cursorPosition = result.cursor
                        editor.forceActiveFocus()
                    }
                }
            }

            Rectangle {
                width: parent.width
                // Fills the free height, never shorter than 160.
                height: Math.max(160, flick.height - 40 - introRow.height - tiles.height - refineButton.height
                                      - (explanation.visible ? explanation.height + column.spacing : 0)
                                      - (callout.visible ? callout.height + column.spacing : 0) - 4 * column.spacing)
                radius: 16
                color: AppTheme.components.cardColor
                border.color: editor.activeFocus ? AppTheme.components.fieldFocusedBorder : AppTheme.components.cardBorder
                Flickable {
                    id: editorFlick
                    anchors.fill: parent
                    anchors.margins: 14
                    contentWidth: width
                    contentHeight: editor.implicitHeight
                    flickableDirection: Flickable.VerticalFlick
                    clip: true
                    TextArea.flickable: T.TextArea {
                        id: editor
                        objectName: "noteText"
                        enabled: !screenState.refining
                        focus: true
                        wrapMode: TextEdit.Wrap
                        placeholderText: L10n.text("Paste or type your text here...",
                                                   "စာသားကို ဒီမှာ ကူးထည့် ဒါမှမဟုတ် ရိုက်ထည့်ပါ…")
                        placeholderTextColor: AppTheme.colors.textSecondary
                        color: AppTheme.colors.onSurface
                        selectionColor: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g,
                                                AppTheme.colors.primary.b, 0.3)
                        font.family: AppTheme.bodyLarge.font.family
                        font.pixelSize: AppTheme.bodyLarge.font.pixelSize
                        Accessible.name: placeholderText
                        onTextChanged: screenState.setText(text)
                        Component.onCompleted: {
                            text = screenState.text
                            forceActiveFocus()
                        }
                    }
                }
            }

            Item {
                id: tiles
                width: parent.width
                height: styleTile.height
                CaptureOptionTile {
                    id: styleTile
                    objectName: "styleTile"
                    anchors.left: parent.left
                    width: (parent.width - 10) / 2
                    glyph: "\u2726"
                    label: screenState.styleLabel
                    tapAction: () => screenState.openStylePicker()
                }
                CaptureOptionTile {
                    objectName: "languageTile"
                    anchors.right: parent.right
                    width: (parent.width - 10) / 2
                    glyph: "\u25CE"
                    label: screenState.languageLabel
                    available: !screenState.keepOriginal
                    tapAction: () => ModalSheets.showAppModalSheet(root, languageSheet)
                    lockedAction: () => AppToast.error(root, screenState.keepOriginalExplanation())
                }
            }
            Text {
                id: explanation
                width: parent.width
                visible: screenState.keepOriginal
                text: screenState.keepOriginalExplanation()
                wrapMode: Text.Wrap
                font.family: AppTheme.bodySmall.font.family
                font.pixelSize: AppTheme.bodySmall.font.pixelSize
                color: AppTheme.colors.textSupporting
            }
            CaptureErrorCallout {
                id: callout
                objectName: "textNoteError"
                width: parent.width
                visible: screenState.hasError
                title: screenState.errorTitle
                body: screenState.errorBody
            }
            CapturePrimaryButton {
                id: refineButton
                objectName: "refineButton"
                label: L10n.text("Refine", "သပ်ရပ်အောင်ပြင်မယ်", "text note")
                busyLabel: L10n.text("Refining...", "သပ်ရပ်အောင် ပြင်နေပါတယ်…", "paste refine")
                glyph: "\u2726"
                busy: screenState.refining
                tapAction: screenState.canRefine || screenState.refining ? () => {
                    if (AppToast.requireOnline(root))
                        screenState.refine()
                } : null
            }
        }
    }

    Component {
        id: languageSheet
        LanguagePickerSheet { writeThrough: true }
    }
}
