import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.FolderSheets
import Corvella.FolderManager

// The move sheet's face: the error banner, "Unfiled", the placeholder or load failure, the folders, and the
// footer with "New folder". The row the single note is in carries a check mark; the row whose move runs a
// spinner. While a move runs no row takes a tap.
FolderSheetScaffold {
    id: view

    // listState and rows (maps with id, name, glyph, color); see MoveToFolderSheetModel.content.
    property var content: ({})
    property string markedKey: ""
    property string pendingKey: ""
    property string errorText: ""
    readonly property bool moving: pendingKey !== ""
    readonly property string unfileKey: "__unfile__"

    // key: a folder id or the unfile marker; folderId and folderName are empty for Unfiled.
    signal moveRequested(string key, string folderId, string folderName)
    signal createRequested()
    signal retryRequested()

    heightFraction: 0.75
    keyboardAvoidance: false

    component RowEnd: Item {
        property bool spinning: false
        property bool marked: false
        implicitWidth: 20
        implicitHeight: 20
        visible: spinning || marked
        FolderRowSpinner {
            anchors.centerIn: parent
            visible: parent.spinning
        }
        FolderGlyph {
            objectName: "checkMark"
            anchors.centerIn: parent
            visible: parent.marked && !parent.spinning
            size: 20
            name: "check"
            color: FolderSheetLook.accent(AppTheme.dark)
        }
    }

    body: Component {
        Flickable {
            id: scroller
            implicitHeight: rows.implicitHeight + 8
            contentWidth: width
            contentHeight: rows.implicitHeight + 8
            clip: true
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: rows
                width: scroller.width
                enabled: !view.moving

                Item {
                    width: rows.width
                    height: visible ? banner.implicitHeight + 8 : 0
                    visible: view.errorText !== ""
                    FolderSheetBanner {
                        id: banner
                        objectName: "sheetBanner"
                        x: 20
                        width: parent.width - 40
                        kind: "error"
                        text: view.errorText
                    }
                }
                FolderListRow {
                    objectName: "moveRow_unfiled"
                    width: rows.width
                    glyph: "inbox"
                    tint: FolderManagerLook.unfiled(AppTheme.dark)
                    plainTint: true
                    label: L10n.text("Unfiled", "ဖိုင်တွဲမဲ့")
                    caption: L10n.text("Remove from folder", "ဖိုင်တွဲထဲက ဖယ်ထုတ်မယ်")
                    selected: view.markedKey === view.unfileKey
                    trailing: Component {
                        RowEnd {
                            spinning: view.pendingKey === view.unfileKey
                            marked: view.markedKey === view.unfileKey
                        }
                    }
                    onTapped: view.moveRequested(view.unfileKey, "", "")
                }
                FolderRowsSkeleton {
                    objectName: "rowsSkeleton"
                    width: rows.width
                    visible: view.content.listState === "loading"
                }
                FolderLoadError {
                    objectName: "loadError"
                    width: rows.width
                    visible: view.content.listState === "failed"
                    retry: () => view.retryRequested()
                }
                Repeater {
                    model: view.content.rows || []
                    FolderListRow {
                        id: folderRow
                        required property var modelData
                        objectName: "moveRow_" + modelData.id
                        width: rows.width
                        glyph: modelData.glyph
                        tint: modelData.color
                        label: modelData.name
                        selected: view.markedKey === modelData.id
                        trailing: Component {
                            RowEnd {
                                spinning: view.pendingKey === folderRow.modelData.id
                                marked: view.markedKey === folderRow.modelData.id
                            }
                        }
                        onTapped: view.moveRequested(modelData.id, modelData.id, modelData.name)
                    }
                }
            }
        }
    }

    footer: content.listState === "ready" ? footerRow : null

    Component {
        id: footerRow
        Column {
            enabled: !view.moving
            Item {
                width: parent.width
                height: 17
                Rectangle {
                    x: 20
                    width: parent.width - 40
                    height: 1
                    anchors.verticalCenter: parent.verticalCenter
                    color: FolderSheetLook.divider(AppTheme.dark)
                }
            }
            FolderListRow {
                objectName: "newFolderRow"
                width: parent.width
                glyph: "folder-plus"
                tint: FolderSheetLook.accent(AppTheme.dark)
                plainTint: true
                action: true
                label: L10n.text("New folder", "ဖိုင်တွဲအသစ်")
                trailing: Component {
                    RowEnd { spinning: view.pendingKey === "__new__" }
                }
                onTapped: view.createRequested()
            }
            Item { width: 1; height: 8 }
        }
    }
}
