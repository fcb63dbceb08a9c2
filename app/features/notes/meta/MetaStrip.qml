import QtQuick
import QtQuick.Templates as T
import Corvella.NoteMeta
import Corvella.NoteDetail
import Corvella.Notes
import Corvella.FolderManager
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// The pills at the top of a note's summary: its kind, its spoken language, its folder, where it came from and
// who took part, each leading to where that is changed. Pills sit 8 apart in a line and lines 4 apart, each
// centred in the line's height.
Flow {
    id: strip

    // A corvella::Note.
    property var note
    property var page
    readonly property alias model: stripModel

    spacing: 4
    bottomPadding: 8

    MetaStripModel {
        id: stripModel
        note: strip.note
        languageCode: L10n.languageCode
    }
    NoteChipsModel {
        id: folderModel
        note: strip.note
    }

    // Each slot adds the 4 px that, with the flow's spacing, keeps pills 8 apart in a line.
    component Slot: Item {
        default property Item content
        width: content ? content.implicitWidth + 4 : 0
        height: content ? Math.max(44, content.implicitHeight) : 44
        visible: content !== null && content.visible
        onContentChanged: if (content) {
            content.parent = this
            content.anchors.verticalCenter = verticalCenter
        }
    }

    Slot {
        visible: stripModel.category !== "" && categoryPill.shown
        CategoryPill { id: categoryPill; objectName: "categoryPill"; category: stripModel.category }
    }
    Slot {
        visible: stripModel.languageLabel !== ""
        MetaChip { objectName: "languageMetaChip"; label: stripModel.languageLabel }
    }
    Slot {
        FolderChip {
            objectName: "folderMetaChip"
            model: folderModel
            openAction: () => { if (strip.note) MoveToFolderSheet.show(strip, strip.note.id) }
        }
    }
    Slot {
        visible: strip.note !== undefined && strip.note !== null && NoteSources.chipApplies(strip.note)
        NoteSourceChip { note: strip.note }
    }
    Slot {
        Rectangle { width: 1; height: 18; color: AppTheme.components.divider }
    }
    Slot {
        visible: stripModel.speakers.length > 0
        T.AbstractButton {
            id: people
            objectName: "speakersButton"
            // On one line when the strip has room, else the chips wrap inside the area.
            readonly property real naturalWidth: {
                let width = 32
                for (let i = 0; i < speakerChips.count; ++i) {
                    const chip = speakerChips.itemAt(i)
                    if (chip)
                        width += chip.width + 6
                }
                return width
            }
            implicitWidth: Math.min(naturalWidth, strip.width - 4)
            implicitHeight: Math.max(44, speakerFlow.implicitHeight)
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: L10n.text("Who was here", "ဘယ်သူတွေ ပါခဲ့လဲ")
            onClicked: stripModel.editSpeakers(people)
            background: Rectangle {
                radius: 14
                color: people.down ? AppTheme.components.listSelection : "transparent"
            }
            contentItem: null

            Flow {
                id: speakerFlow
                width: people.width
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Repeater {
                    id: speakerChips
                    model: stripModel.speakers
                    Item {
                        required property var modelData
                        width: chip.implicitWidth
                        height: 44
                        SpeakerChip {
                            id: chip
                            anchors.verticalCenter: parent.verticalCenter
                            name: parent.modelData.name
                            role: parent.modelData.role
                        }
                    }
                }
                Item {
                    width: 32
                    height: 44
                    NoteGlyph {
                        anchors.centerIn: parent
                        name: "qrc:/qt/qml/Corvella/NoteDetail/icons/pencil.svg"
                        size: 18
                        color: AppTheme.colors.textSupporting
                    }
                }
            }
        }
    }
    Slot {
        visible: stripModel.speakers.length === 0
        T.AbstractButton {
            id: addPeople
            objectName: "addPeopleButton"
            implicitWidth: addRow.implicitWidth + 12
            implicitHeight: 44
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: addLabel.text
            onClicked: stripModel.editSpeakers(addPeople)
            background: Rectangle {
                radius: 10
                color: addPeople.down ? AppTheme.components.listSelection : "transparent"
            }
            contentItem: null

            Row {
                id: addRow
                anchors.centerIn: parent
                spacing: 4
                NoteGlyph {
                    name: "qrc:/qt/qml/Corvella/NoteCreate/icons/add.svg"
                    size: 16
                    color: AppTheme.colors.primary
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    id: addLabel
                    text: L10n.text("Add who was here", "ဘယ်သူတွေ ပါခဲ့လဲ ထည့်မယ်")
                    textFormat: Text.PlainText
                    color: AppTheme.colors.primary
                    font.family: AppTheme.fontFamilies[0]
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }
}
