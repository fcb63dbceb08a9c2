import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.NoteExtraction

// What the backend's extraction found in a note, under its summary: the action items, then decisions, open
// questions, key points, takeaways, Q&A and notable quotes, each shown when it has lines (or is being added
// to), and a button to start one of the four text sections that are missing. While the summary is written
// again, everything is dimmed and ignores taps.
Column {
    id: sections

    property var note
    property var page
    readonly property alias controller: controller

    function pickSection() {
        ModalSheets.showTrackedBottomSheet(sections, picker, {
            backgroundColor: AppTheme.colors.surface,
            properties: { choices: controller.hiddenSections }
        }).then(section => {
            if (section)
                controller.pickSection(section)
        })
    }

    width: parent ? parent.width : implicitWidth
    visible: controller.hasItems
    spacing: 0
    opacity: controller.regenerating ? 0.4 : 1
    enabled: !controller.regenerating
    Behavior on opacity { NumberAnimation { duration: 200 } }

    ExtractionSectionsController {
        id: controller
        note: sections.note
        view: sections
        languageCode: L10n.languageCode
        onConfirmDiscardRequested: ConfirmDialog.show(sections, {
            title: L10n.text("Discard this change?", "ဒီပြင်ဆင်ချက်ကို မသိမ်းဘဲ ထားခဲ့မလား။"),
            confirmLabel: L10n.text("Discard", "မသိမ်းတော့ဘူး", "extracted sections"),
            cancelLabel: L10n.text("Keep editing", "ဆက်ပြင်မယ်"),
            isDestructive: true,
            tone: DialogStyle.Teal
        }).then(discard => controller.answerDiscard(discard))
        onFixEverywhereRequested: (noteId, from, to) => {
            ModalSheets.showAppModalSheet(sections, fixSheet, {
                isScrollControlled: true,
                backgroundColor: AppTheme.colors.surface,
                sheetRadius: 16,
                properties: { noteId: noteId, from: from, to: to }
            }).then(() => controller.sheetClosed())
        }
    }

    Component { id: fixSheet; FixEverywhereSheet {} }
    Component { id: picker; AddSectionSheet {} }

    Item { width: 1; height: 20; visible: actionItems.visible }
    ActionItemsSection {
        id: actionItems
        objectName: "section:actionItems"
        width: sections.width
        note: sections.note
        visible: count > 0
    }

    Repeater {
        model: controller.sectionRows
        delegate: Column {
            id: entry
            // Follows the section's lines; the view itself stays while the section shows.
            required property var info
            objectName: "section:" + info.section
            width: sections.width
            spacing: 0
            Item { width: 1; height: 20 }
            ExtractionSection {
                width: entry.width
                base: entry.info.color || ExtractionLook.actionItemsColor
                icon: entry.info.icon || ""
                title: entry.info.title || ""
                count: entry.info.count || 0
                CollapsibleRows {
                    width: parent.width
                    model: entry.info.rows || []
                    forced: !!entry.info.forced
                    delegate: entry.info.qa ? qaRow : stringRow
                }
                AddItemRow {
                    visible: !entry.info.qa
                    width: parent.width
                    controller: sections.controller
                    section: entry.info.section
                    key: entry.info.addKey || ""
                    editing: controller.openKey === entry.info.addKey
                    base: entry.info.color || ExtractionLook.actionItemsColor
                }
            }
            Component {
                id: stringRow
                StringRow {
                    controller: sections.controller
                    section: entry.info.section
                    base: entry.info.color || ExtractionLook.actionItemsColor
                    quote: !!entry.info.quote
                    ask: !!entry.info.ask
                }
            }
            Component {
                id: qaRow
                QARow { controller: sections.controller }
            }
        }
    }

    Item { width: 1; height: 12; visible: addButton.visible }
    ToolButton {
        id: addButton
        objectName: "addSectionButton"
        visible: controller.hiddenSections.length > 0
        height: 44
        text: "+  " + L10n.text("Add a decision, question or key point", "ဆုံးဖြတ်ချက်၊ မေးခွန်း ဒါမှမဟုတ် အဓိကအချက် ထည့်မယ်")
        onClicked: sections.pickSection()
    }
}
