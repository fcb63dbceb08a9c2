import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.FolderSheets
import Corvella.FolderManager

// The folder manager's face over its content (see FolderManageSheetModel.content): the count in the title
// line, the placeholder, the load failure, the empty state or the folders in their order, and the footer
// with the message banner and "New folder".
FolderSheetScaffold {
    id: view

    property var content: ({})
    property bool reordering: false
    property string deletingId: ""
    property string bannerKind: ""
    property string bannerText: ""

    readonly property var rows: content.rows || []
    readonly property bool listReady: content.listState === "ready"
    readonly property bool dragEnabled: !reordering && rows.length >= 2

    signal editRequested(var folder)
    signal deleteRequested(string folderId, string folderName)
    signal createRequested()
    // from: the dragged row's index; droppedAt: where it ended up in the list without it.
    signal dropped(int from, int droppedAt)
    signal retryRequested()

    title: L10n.text("Folders", "ဖိုင်တွဲများ")
    heightFraction: 0.8
    keyboardAvoidance: false

    trailing: listReady && rows.length > 0 ? titleEnd : null

    Component {
        id: titleEnd
        Row {
            spacing: 10
            FolderRowSpinner {
                objectName: "reorderSpinner"
                anchors.verticalCenter: parent.verticalCenter
                visible: view.reordering
            }
            FolderCaption {
                objectName: "folderCount"
                anchors.verticalCenter: parent.verticalCenter
                text: view.content.countText || ""
            }
        }
    }

    body: Component {
        Flickable {
            id: scroller
            implicitHeight: rowsColumn.implicitHeight + 8
            contentWidth: width
            contentHeight: rowsColumn.implicitHeight + 8
            clip: true
            interactive: contentHeight > height && !rowsColumn.dragging
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: rowsColumn
                property bool dragging: false
                width: scroller.width

                // The slot whose middle the dragged row's centre passed, counted in the list without that row.
                function dropIndex(from, offset) {
                    const dragged = rowRepeater.itemAt(from)
                    if (!dragged)
                        return from
                    const centre = dragged.y + offset + dragged.height / 2
                    let index = 0
                    for (let i = 0; i < rowRepeater.count; ++i) {
                        const other = rowRepeater.itemAt(i)
                        if (i !== from && centre > other.y + other.height / 2)
                            ++index
                    }
                    return index
                }

                FolderRowsSkeleton {
                    objectName: "rowsSkeleton"
                    width: rowsColumn.width
                    visible: view.content.listState === "loading"
                }
                FolderLoadError {
                    objectName: "loadError"
                    width: rowsColumn.width
                    visible: view.content.listState === "failed"
                    retry: () => view.retryRequested()
                }
                Column {
                    objectName: "emptyState"
                    width: rowsColumn.width
                    visible: view.listReady && view.rows.length === 0
                    topPadding: 24
                    bottomPadding: 16
                    spacing: 0
                    FolderGlyph {
                        anchors.horizontalCenter: parent.horizontalCenter
                        size: 40
                        name: "folder-open"
                        color: FolderSheetLook.accent(AppTheme.dark)
                        opacity: 0.5
                    }
                    Item { width: 1; height: 12 }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: L10n.text("No folders yet", "ဖိုင်တွဲ မရှိသေးပါဘူး")
                        textFormat: Text.PlainText
                        font: AppTheme.titleSmall.font
                        color: FolderSheetLook.ink(AppTheme.dark)
                    }
                    Item { width: 1; height: 4 }
                    Text {
                        x: 20
                        width: parent.width - 40
                        horizontalAlignment: Text.AlignHCenter
                        text: L10n.text("Create one to group related notes. A note can still be found under All Notes.",
                                        "ဆက်စပ် မှတ်စုတွေ စုစည်းဖို့ ဖိုင်တွဲ ဖန်တီးပါ။ မှတ်စုတွေကို မှတ်စုအားလုံးထဲမှာလည်း ဆက်တွေ့နိုင်ပါတယ်။")
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.family: AppTheme.bodyMedium.font.family
                        font.pixelSize: 13 * AppTheme.textScale
                        lineHeightMode: Text.FixedHeight
                        lineHeight: Math.round(font.pixelSize * 1.6)
                        color: FolderSheetLook.muted(AppTheme.dark)
                    }
                }
                Item {
                    width: rowsColumn.width
                    height: folderRows.implicitHeight
                    visible: view.listReady
                    Column {
                        id: folderRows
                        width: parent.width
                        Repeater {
                            id: rowRepeater
                            model: view.listReady ? view.rows : []
                            FolderManageRow {
                                required property var modelData
                                required property int index
                                width: folderRows.width
                                entry: modelData
                                dragEnabled: view.dragEnabled
                                deleting: view.deletingId !== "" && view.deletingId === modelData.id
                                anyDeleting: view.deletingId !== ""
                                onDraggingChanged: rowsColumn.dragging = dragging
                                onEditRequested: view.editRequested(modelData.folder)
                                onDeleteRequested: view.deleteRequested(modelData.id, modelData.name)
                                onDropped: offset => view.dropped(index, rowsColumn.dropIndex(index, offset))
                            }
                        }
                    }
                }
            }
        }
    }

    footer: content.listState === "ready" ? footerColumn : null

    Component {
        id: footerColumn
        Column {
            topPadding: 8
            bottomPadding: 16
            spacing: 10
            FolderSheetBanner {
                objectName: "sheetBanner"
                x: 20
                width: parent.width - 40
                visible: view.bannerKind !== ""
                kind: view.bannerKind === "" ? "error" : view.bannerKind
                text: view.bannerText
            }
            PillButton {
                objectName: "newFolderButton"
                x: 20
                height: 44
                kind: PillStyle.Primary
                iconText: "+"
                text: L10n.text("New folder", "ဖိုင်တွဲအသစ်")
                pressAction: () => view.createRequested()
            }
        }
    }
}
