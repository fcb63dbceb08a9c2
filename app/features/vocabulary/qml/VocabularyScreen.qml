import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.SidePages
import Corvella.Vocabulary

// The vocabulary page at "/vocabulary": the saved terms with their search, the add row, and each term's Edit
// and Remove. Pulling the list down loads it again.
Rectangle {
    id: screen
    objectName: "VocabularyScreen"

    readonly property alias model: vocabulary
    readonly property bool dark: AppTheme.dark
    readonly property real columnWidth: Math.min(width - 32, 720)

    color: AppTheme.colors.pageBackground

    VocabularyScreenModel {
        id: vocabulary
        view: screen
        onAdded: addRow.text = ""
    }

    function openEditor(row) {
        const dialog = editDialog.createObject(screen, { termId: row.id, current: row.term, model: vocabulary })
        if (!dialog)
            return
        dialog.closed.connect(() => dialog.destroy())
        dialog.open()
    }
    function removeTerm(row) { vocabulary.remove(row.id) }

    Component {
        id: editDialog
        EditTermDialog {}
    }

    Item {
        id: bar
        width: parent.width
        height: 56
        AppBarIcon {
            objectName: "vocabularyBack"
            visible: !screen.PaneRoot.present
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            iconText: "\u2190"
            tooltip: L10n.text("Back", "နောက်သို့")
            tapAction: () => vocabulary.back()
        }
        Text {
            anchors.centerIn: parent
            text: L10n.text("Vocabulary", "ဝေါဟာရ")
            color: AppTheme.colors.onSurface
            font: AppTheme.font(AppTheme.titleMedium.font.pixelSize, Font.Bold)
        }
    }

    SkeletonList {
        objectName: "vocabularySkeleton"
        visible: vocabulary.phase === "loading"
        x: (screen.width - width) / 2
        y: bar.height + 16
        width: screen.columnWidth
    }

    Flickable {
        id: flick
        objectName: "vocabularyList"
        anchors.fill: parent
        anchors.topMargin: bar.height
        visible: vocabulary.phase !== "loading"
        contentHeight: Math.max(height + 1, body.implicitHeight + 40)
        boundsBehavior: Flickable.DragOverBounds
        // Pulled down past the top and let go: load the list again.
        onDragEnded: if (contentY < -64) vocabulary.reload()

        AppStatusView {
            objectName: "vocabularyStatus"
            visible: vocabulary.phase === "failed"
            width: flick.width
            height: flick.height
            featureName: L10n.text("Vocabulary", "ဝေါဟာရ")
            offline: vocabulary.offline
            retryAction: () => vocabulary.reload()
        }

        ColumnLayout {
            id: body
            visible: vocabulary.phase === "list"
            x: (flick.width - width) / 2
            y: 8
            width: screen.columnWidth
            spacing: 12

            Text {
                Layout.fillWidth: true
                text: L10n.text("Names and terms Corvella should get right.",
                                "Corvella က မှန်မှန်ကန်ကန် သိရမယ့် နာမည်နဲ့ ဝေါဟာရတွေပါ။", "vocabulary page")
                wrapMode: Text.Wrap
                font: AppTheme.font(14)
                lineHeightMode: Text.FixedHeight
                lineHeight: Math.round(font.pixelSize * 1.5)
                color: AppTheme.colors.textSecondary
            }
            OfflineNote {
                objectName: "vocabularyOffline"
                Layout.fillWidth: true
                visible: vocabulary.offline
            }
            AddRow {
                id: addRow
                objectName: "vocabularyAddRow"
                Layout.fillWidth: true
                rowEnabled: vocabulary.addEnabled
                adding: vocabulary.adding
                errorText: vocabulary.addError
                onEdited: vocabulary.clearAddError()
                onAddRequested: vocabulary.add(addRow.text)
            }
            SearchField {
                objectName: "vocabularySearch"
                Layout.fillWidth: true
                visible: vocabulary.showSearch
                text: vocabulary.query
                onEdited: text => vocabulary.query = text
            }
            Empty {
                objectName: "vocabularyEmpty"
                Layout.fillWidth: true
                visible: vocabulary.totalCount === 0
            }
            Text {
                objectName: "vocabularyNoMatch"
                Layout.fillWidth: true
                visible: vocabulary.noMatchText !== ""
                horizontalAlignment: Text.AlignHCenter
                text: vocabulary.noMatchText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(14)
                color: AppTheme.colors.textSecondary
            }
            Repeater {
                model: vocabulary.rows
                TermRow {
                    required property var modelData
                    Layout.fillWidth: true
                    term: modelData.term
                    variants: modelData.variants
                    source: modelData.source
                    dark: screen.dark
                    editAction: vocabulary.offline ? null : () => screen.openEditor(modelData)
                    removeAction: vocabulary.offline ? null : () => screen.removeTerm(modelData)
                }
            }
            CapFooter {
                objectName: "vocabularyFooter"
                Layout.fillWidth: true
                visible: vocabulary.totalCount > 0
                count: vocabulary.totalCount
                dark: screen.dark
            }
        }
    }
}
