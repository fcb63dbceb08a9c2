import QtQuick
import Corvella.NoteBody
import Corvella.NoteDetail
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// The note's text in its card: what the text is (REFINED or ORIGINAL) with its size and reading time, the
// header actions, the Speakers/Plain switch when the transcript carries speakers, and the text itself as
// Markdown or as speaker turns. Under the card a simple note gets the suggestions and the AI block, which
// other parts place in the page's "suggestionsStrip" and "aiActivity" slots.
Column {
    id: card

    property var note
    property var page
    readonly property bool dark: AppTheme.dark
    readonly property bool simple: page ? page.conditions.simple : false

    topPadding: simple ? 4 : 16

    NoteBodyActions {
        id: bodyActions
        note: card.note
    }

    NoteBodyCardModel {
        id: model
        note: card.note
        simple: card.simple
        whoSpokeShown: bodyActions.whoSpokeShown
        languageCode: L10n.languageCode
        typewriterText: bodyActions.revealedText
    }

    function copyText() {
        const message = model.copy()
        if (message !== "")
            AppToast.success(card, message)
        return message
    }
    function startEditing() {
        if (card.page)
            card.page.editing = true
    }

    Rectangle {
        width: parent.width
        height: inner.height
        radius: 16
        color: NoteBodyLook.cardFill(card.dark)
        border.width: 1
        border.color: NoteBodyLook.cardBorder(card.dark)

        Column {
            id: inner
            width: parent.width

            Row {
                id: header
                x: 16
                topPadding: 4
                width: parent.width - 22
                spacing: 0

                Rectangle { width: 6; height: 6; radius: 3; color: AppTheme.colors.primary; anchors.verticalCenter: parent.verticalCenter }
                Item { width: 8; height: 1 }
                Text {
                    objectName: "bodyLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: model.label
                    font.pixelSize: 10
                    font.bold: true
                    font.letterSpacing: 0.5
                    color: NoteBodyLook.label(card.dark)
                }
                Item { width: 6; height: 1 }
                Text {
                    objectName: "bodySize"
                    anchors.verticalCenter: parent.verticalCenter
                    width: header.width - x - actions.width
                    text: model.sizeText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 10
                    color: NoteBodyLook.faint(card.dark)
                }
                Row {
                    id: actions
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 0
                    PublicLinkPill { visible: model.shared; anchors.verticalCenter: parent.verticalCenter }
                    Item { visible: model.shared; width: 6; height: 1 }
                    HeaderAction {
                        objectName: "rewriteAction"
                        visible: card.simple && bodyActions.rewriteAvailable
                        glyph: bodyActions.rewriting ? "qrc:/qt/qml/Corvella/NoteBody/icons/hourglass.svg"
                                                 : "qrc:/qt/qml/Corvella/Notes/icons/magic-wand.svg"
                        label: L10n.text("Rewrite", "ပြန်ရေးမယ်")
                        pressAction: () => bodyActions.rewrite(card)
                    }
                    HeaderAction {
                        objectName: "editAction"
                        glyph: "qrc:/qt/qml/Corvella/NoteDetail/icons/pencil.svg"
                        label: L10n.text("Edit", "ပြင်မယ်", "note body")
                        pressAction: () => card.startEditing()
                    }
                    HeaderAction {
                        objectName: "copyAction"
                        glyph: "qrc:/qt/qml/Corvella/NoteDetail/icons/copy.svg"
                        label: L10n.text("Copy", "ကူးမယ်")
                        pressAction: () => card.copyText()
                    }
                }
            }
            Item { width: 1; height: 4 }
            Rectangle { width: parent.width; height: 1; color: NoteBodyLook.headerRule(card.dark) }

            Item {
                visible: model.turnsPossible
                width: parent.width
                height: visible ? layoutSwitch.height + 12 : 0
                SettingsSegmentedControl {
                    id: layoutSwitch
                    objectName: "transcriptLayout"
                    width: Math.min(260, parent.width - 32)
                    x: 16
                    y: 12
                    segments: [{ value: false, label: L10n.text("Speakers", "ပြောသူများ") },
                               { value: true, label: L10n.text("Plain", "စာသားသက်သက်") }]
                    selectedValue: model.plainTranscript
                    changeAction: value => model.plainTranscript = value
                }
            }

            Text {
                objectName: "noTranscript"
                visible: model.emptyBody
                x: 16
                topPadding: 16
                bottomPadding: 16
                width: parent.width - 32
                text: L10n.text("No transcript yet", "စာသား မရှိသေးပါ")
                font: AppTheme.bodyMedium.font
                color: NoteBodyLook.faint(card.dark)
            }
            Loader {
                objectName: "turnsLoader"
                active: model.showsTurns
                visible: active
                width: parent.width
                sourceComponent: TranscriptTurns {
                    objectName: "transcriptTurns"
                    width: card.width
                    note: card.note
                    hasLocalAudio: card.page ? card.page.conditions.hasAudio : false
                    onConfirmSpeakerRequested: (label, suggested) => bodyActions.confirmSpeaker(card, label, suggested)
                    onShownOnScreen: bodyActions.turnsShown()
                }
            }
            Item {
                visible: !model.emptyBody && !model.showsTurns
                width: parent.width
                height: visible ? viewer.height + 32 : 0
                NoteBodyMarkdown {
                    id: viewer
                    objectName: "noteBody"
                    x: 16
                    y: 16
                    width: parent.width - 32
                    // The page's parts while they are the text shown; a rewrite being revealed is one part.
                    parts: !parent.visible ? []
                           : (card.page && card.page.bodyParts !== undefined && card.page.bodyText === model.shownText)
                             ? card.page.bodyParts : [model.shownText]
                    onEditRequested: card.startEditing()
                }
            }
        }
    }

    // Under the text of a simple note: the Rewrite button, which the overflow menu's part provides.
    Loader {
        objectName: "rewriteButtonSlot"
        active: card.simple && !model.emptyBody && bodyActions.rewriteAvailable && !(card.page && card.page.editing)
        visible: active
        width: parent.width
        source: "qrc:/qt/qml/Corvella/NoteOverflow/RewriteButton.qml"
        onLoaded: {
            item.busy = Qt.binding(() => bodyActions.rewriting)
            item.action = () => bodyActions.rewrite(card)
        }
    }

    // A simple note with text, while it is neither edited nor being rewritten, gets what other parts say
    // about it.
    readonly property bool showsExtras: card.simple && !model.emptyBody && model.typewriterText === ""
                                        && !(card.page && card.page.editing)
    Loader {
        objectName: "suggestionsSlot"
        readonly property string address: card.page && card.page.viewComponent ? card.page.viewComponent("suggestionsStrip") : ""
        active: address !== "" && card.showsExtras
        visible: active
        width: parent.width
        source: address
        onLoaded: {
            if (item.hasOwnProperty("note"))
                item.note = Qt.binding(() => card.note)
        }
    }
    Loader {
        objectName: "aiActivitySlot"
        readonly property string address: card.page && card.page.viewComponent ? card.page.viewComponent("aiActivity") : ""
        active: address !== "" && card.showsExtras
        visible: active
        width: parent.width
        source: address
        onLoaded: {
            if (item.hasOwnProperty("note"))
                item.note = Qt.binding(() => card.note)
        }
    }
}
