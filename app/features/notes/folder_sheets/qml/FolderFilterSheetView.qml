import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.FolderSheets

// The folder filter sheet's face over its content (see FolderFilterSheetModel.content): "All Notes", the
// placeholder or the load failure, the folders and "Unfiled", the hint for a user without folders, and the
// footer that leads on to a new folder or the folder manager.
FolderSheetScaffold {
    id: view

    property var content: ({})

    // key: null for all notes, the unfiled key or a folder id.
    signal chosen(var key)
    // next: "newFolder" or "manage".
    signal handOff(string next)
    signal retryRequested()

    title: L10n.text("Folders", "ဖိုင်တွဲများ")
    heightFraction: 0.75
    keyboardAvoidance: false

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

                FolderFilterRow {
                    width: rows.width
                    visible: view.content.firstRow !== undefined
                    entry: view.content.firstRow || ({})
                    onTapped: view.chosen(null)
                }
                FolderRowsSkeleton {
                    objectName: "rowsSkeleton"
                    width: rows.width
                    visible: view.content.skeleton === true
                }
                FolderLoadError {
                    objectName: "loadError"
                    width: rows.width
                    visible: view.content.loadError === true
                    retry: () => view.retryRequested()
                }
                Repeater {
                    model: view.content.otherRows || []
                    FolderFilterRow {
                        required property var modelData
                        width: rows.width
                        entry: modelData
                        onTapped: view.chosen(modelData.filterKey)
                    }
                }
                Text {
                    objectName: "emptyHint"
                    x: 20
                    width: rows.width - 40
                    visible: view.content.emptyHint === true
                    topPadding: 8
                    bottomPadding: 8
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
        }
    }

    footer: content.footer === "newFolder" || content.footer === "manage" ? footerRow : null

    Component {
        id: footerRow
        Column {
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
                readonly property bool manage: view.content.footer === "manage"
                objectName: manage ? "manageRow" : "newFolderRow"
                width: parent.width
                glyph: manage ? "sliders" : "folder-plus"
                tint: FolderSheetLook.accent(AppTheme.dark)
                plainTint: true
                action: true
                label: manage ? L10n.text("Manage", "စီမံမယ်") : L10n.text("New folder", "ဖိုင်တွဲအသစ်")
                onTapped: view.handOff(manage ? "manage" : "newFolder")
            }
            Item { width: 1; height: 8 }
        }
    }
}
