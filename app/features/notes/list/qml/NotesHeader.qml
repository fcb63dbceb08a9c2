import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.Notes
import Corvella.FolderSheets
import Corvella.NotesList

// The row at the top of the notes list: folders, the segment switch (a title on wide windows), the network
// icon, the map and the search; or, while searching, the search field with Cancel.
Item {
    id: header

    required property NotesScreenModel model
    readonly property bool dark: AppTheme.dark
    readonly property bool searchForm: model.segment === 0 && model.searching && !model.selecting
    readonly property bool selectionForm: model.segment === 0 && model.selecting

    // The To-do segment's settings and add buttons; the screen hands them to its to-do list.
    signal todoSettingsRequested()
    signal addTodoRequested()

    implicitHeight: 10 + 44 + 6

    Connections {
        target: header.model
        function onFocusSearch(focused) {
            if (focused)
                Qt.callLater(() => field.forceActiveFocus())
            else
                field.focus = false
        }
    }

    // Normal form.
    Row {
        id: normal
        visible: !header.searchForm && !header.selectionForm
        x: 12
        y: 10
        width: parent.width - 24
        height: 44
        spacing: 8

        NotesBarButton {
            id: firstButton
            objectName: "notesFoldersButton"
            anchors.verticalCenter: parent.verticalCenter
            glyph: header.model.segment === 0 ? Qt.resolvedUrl("icons/folder-open.svg") : Qt.resolvedUrl("icons/gear.svg")
            tooltip: header.model.segment === 0 ? L10n.text("Folders", "ဖိုင်တွဲများ")
                                                : L10n.text("To-do settings", "ဆောင်ရွက်ရန် ဆက်တင်များ")
            tint: header.model.segment === 0 && header.model.hasFolderFilter
                   ? AppTheme.accentFg(header.model.folderColor.valid ? header.model.folderColor : AppTheme.colors.primary)
                   : "transparent"
            tapAction: header.model.segment === 0 ? () => header.openFolderSheet() : () => header.todoSettingsRequested()
        }

        Item {
            width: normal.width - firstButton.width - trailing.width - 2 * normal.spacing
            height: parent.height

            Text {
                objectName: "notesHeaderTitle"
                visible: header.model.tablet
                anchors.fill: parent
                anchors.leftMargin: 4
                anchors.rightMargin: 4
                verticalAlignment: Text.AlignVCenter
                text: header.model.segment === 0 ? L10n.text("Notes", "မှတ်စုများ") : L10n.text("To-do", "ဆောင်ရွက်ရန်", "notes list")
                font.family: AppTheme.titleLarge.font.family
                font.pixelSize: AppTheme.titleLarge.font.pixelSize
                font.bold: true
                color: AppTheme.titleLarge.color
                elide: Text.ElideRight
                maximumLineCount: 1
                textFormat: Text.PlainText
            }
            SegmentedToggle {
                objectName: "notesSegmentToggle"
                visible: !header.model.tablet
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                options: [
                    { label: L10n.text("Notes", "မှတ်စုများ"), icon: Qt.resolvedUrl("icons/notepad.svg") },
                    { label: L10n.text("To-do", "ဆောင်ရွက်ရန်", "notes list"), icon: Qt.resolvedUrl("icons/checklist.svg") }
                ]
                selectedIndex: header.model.segment
                changeAction: index => { header.model.segment = index }
            }
        }

        Row {
            id: trailing
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            OfflineAppBarIcon {
                anchors.verticalCenter: parent.verticalCenter
            }
            NotesBarButton {
                visible: header.model.segment === 0
                anchors.verticalCenter: parent.verticalCenter
                glyph: Qt.resolvedUrl("icons/hub.svg")
                tooltip: L10n.text("How your notes connect — a map of every note",
                                   "မှတ်စုတွေ ဘယ်လို ဆက်စပ်နေလဲ — မှတ်စုအားလုံးရဲ့ မြေပုံ")
                tapAction: () => NoteConstellation.show(header)
            }
            NotesBarButton {
                objectName: "notesSearchButton"
                visible: header.model.segment === 0
                anchors.verticalCenter: parent.verticalCenter
                glyph: Qt.resolvedUrl("icons/search.svg")
                tooltip: L10n.text("Search", "ရှာဖွေမယ်", "notes list")
                tapAction: () => header.model.openSearch()
            }
            NotesBarButton {
                visible: header.model.segment === 1
                anchors.verticalCenter: parent.verticalCenter
                glyph: Qt.resolvedUrl("icons/plus.svg")
                tooltip: L10n.text("Add", "ထည့်မယ်", "notes list")
                objectName: "notesAddTodoButton"
                tint: NotesListLook.teal(header.dark)
                tapAction: () => header.addTodoRequested()
            }
        }
    }

    // Selection form.
    NotesSelectionHeader {
        visible: header.selectionForm
        x: 20
        y: 10
        width: parent.width - 32
        height: 44
        model: header.model
    }

    // Search form.
    Item {
        visible: header.searchForm
        x: 20
        y: 10
        width: parent.width - 24
        height: 44

        Rectangle {
            id: box
            anchors.left: parent.left
            anchors.right: cancel.left
            height: 44
            radius: 22
            color: NotesListLook.searchFill(header.dark)
            border.width: field.activeFocus ? 1.5 : 1
            border.color: field.activeFocus ? NotesListLook.teal(header.dark) : NotesListLook.searchOutline(header.dark)

            NoteGlyph {
                id: lens
                x: 14
                anchors.verticalCenter: parent.verticalCenter
                size: 18
                name: Qt.resolvedUrl("icons/search.svg")
                color: NotesListLook.muted(header.dark)
            }
            ChromelessTextField {
                id: field
                objectName: "notesSearchField"
                anchors.left: lens.right
                anchors.leftMargin: 9
                anchors.right: clear.left
                anchors.verticalCenter: parent.verticalCenter
                text: header.model.query
                hintText: header.model.searchHint
                hintColor: NotesListLook.muted(header.dark)
                font: AppTheme.bodyMedium.font
                color: AppTheme.bodyMedium.color
                inputMethodHints: Qt.ImhNoPredictiveText
                onTextEdited: header.model.query = text
                onAccepted: focus = false
                Keys.onEscapePressed: event => { event.accepted = header.model.back() }
            }
            Item {
                id: clear
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: header.model.query.length > 0 ? 44 : 14
                height: 44

                AbstractButton {
                    objectName: "notesSearchClear"
                    visible: header.model.query.length > 0
                    anchors.fill: parent
                    Accessible.role: Accessible.Button
                    Accessible.name: L10n.text("Delete", "ဖျက်မယ်")
                    onClicked: header.model.query = ""
                    contentItem: Item {
                        NoteGlyph {
                            anchors.centerIn: parent
                            size: 18
                            name: Qt.resolvedUrl("icons/cancel.svg")
                            color: NotesListLook.muted(header.dark)
                        }
                    }
                }
            }
        }
        AbstractButton {
            id: cancel
            objectName: "notesSearchCancel"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: Math.max(44, label.implicitWidth + 16)
            implicitHeight: 44
            Accessible.role: Accessible.Button
            Accessible.name: label.text
            onClicked: header.model.closeSearch()
            contentItem: Text {
                id: label
                text: L10n.text("Cancel", "မလုပ်တော့ပါ")
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: Math.round(14 * AppTheme.textScale)
                font.weight: Font.DemiBold
                color: NotesListLook.teal(header.dark)
                textFormat: Text.PlainText
            }
        }
    }

    function openFolderSheet() {
        FolderFilterSheet.show(header, header.model.folderKey).then(result => {
            if (result)
                header.model.setFolderFilter(result.folderId)
        })
    }
}
