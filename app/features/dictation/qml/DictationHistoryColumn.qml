import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.AppRouter
import Corvella.Dictation

// The history column of the dictation page: the count and the search, the takes grouped by day (only the
// rows in view are built), and the footer with the keep-history switch and "Clear all".
Column {
    id: root

    readonly property alias historyModel: history
    // The most the list shows at once before it scrolls within itself.
    property real listViewport: 620

    objectName: "dictationHistory"
    spacing: 0
    width: parent ? parent.width : implicitWidth

    DictationHistoryModel {
        id: history
        onToast: (message, ok) => ok ? AppToast.success(root, message) : AppToast.error(root, message)
        onCaptureOffered: (message, subtitle, captureId) =>
            AppToast.showUndoSnackBar(root, message, L10n.text("Undo", "ပြန်ယူမယ်"), () => history.undoCapture(captureId), subtitle)
    }

    Component {
        id: editDialog
        DictationEditDialog {}
    }

    function editEntry(entryId, text) {
        const dialog = editDialog.createObject(root, { originalText: text })
        dialog.closed.connect(() => {
            const edited = dialog.result
            dialog.destroy()
            // The page may have gone while the dialog was up.
            if (edited !== null && root && root.historyModel)
                root.historyModel.edit(entryId, edited)
        })
        dialog.open()
    }
    function confirmClearAll() {
        ConfirmDialog.show(root, {
            title: L10n.text("Clear all dictations?", "အသံစာ အားလုံး ရှင်းမလား။"),
            message: (L10n.languageCode, history.clearAllMessage()),
            confirmLabel: L10n.text("Clear all", "အားလုံး ရှင်းမယ်"),
            confirmColor: DictationLook.danger(),
            tone: DialogStyle.Teal,
            iconText: ""
        }).then(yes => {
            if (yes && root && root.historyModel)
                root.historyModel.clearAll()
        })
    }

    Item {
        width: parent.width
        height: 36
        Row {
            anchors.left: parent.left
            anchors.right: search.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            Text {
                text: L10n.text("History", "မှတ်တမ်း", "dictation history")
                font: AppTheme.font(16, Font.Bold)
                color: AppTheme.colors.onSurface
                Accessible.role: Accessible.Heading
            }
            Text {
                objectName: "historyCount"
                visible: text !== ""
                text: history.countLine
                font: AppTheme.font(13)
                color: AppTheme.colors.textSupporting
            }
        }
        Rectangle {
            id: search
            width: Math.min(240, parent.width / 2)
            height: 36
            anchors.right: parent.right
            radius: 10
            color: AppTheme.components.fieldFill
            border.width: field.activeFocus ? 2 : 1
            border.color: field.activeFocus ? AppTheme.components.fieldFocusedBorder : AppTheme.components.fieldBorder
            TintedIcon {
                id: searchIcon
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 16
                height: 16
                source: Qt.resolvedUrl("icons/search.svg")
                color: AppTheme.colors.textSecondary
            }
            ChromelessTextField {
                id: field
                objectName: "historySearch"
                anchors.left: searchIcon.right
                anchors.leftMargin: 8
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                hintText: L10n.text("Search what you said", "ပြောခဲ့တာကို ရှာပါ")
                hintColor: AppTheme.components.fieldHint
                font: AppTheme.font(14)
                onTextChanged: history.search = text
            }
        }
    }

    Item { width: 1; height: 14 }

    Column {
        objectName: "historyPlaceholders"
        visible: history.phase === "loading"
        width: parent.width
        spacing: 10
        Repeater {
            model: 4
            delegate: Rectangle {
                width: root.width
                height: 76
                radius: 12
                color: AppTheme.colors.surface
                opacity: 0.5
            }
        }
    }

    Column {
        objectName: "historyEmpty"
        visible: history.phase === "error" || history.phase === "empty" || history.phase === "noMatch"
        width: parent.width
        topPadding: 40
        bottomPadding: 40
        spacing: 10
        TintedIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 32
            height: 32
            source: Qt.resolvedUrl("icons/microphone.svg")
            color: AppTheme.colors.textSupporting
        }
        Text {
            objectName: "historyEmptyText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: history.emptyText
            font: AppTheme.font(14)
            color: AppTheme.colors.textSupporting
            lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
        }
    }

    ListView {
        id: list
        objectName: "historyList"
        visible: history.phase === "list"
        width: parent.width
        height: visible ? Math.min(contentHeight, root.listViewport) : 0
        clip: true
        spacing: 10
        boundsBehavior: Flickable.StopAtBounds
        model: history.rows
        ScrollBar.vertical: ScrollBar {}
        section.property: "dayLabel"
        section.delegate: Text {
            required property string section
            objectName: "historyDay"
            width: list.width
            topPadding: 8
            bottomPadding: 2
            text: section
            font: AppTheme.font(12, Font.Bold)
            color: AppTheme.colors.textSupporting
        }
        delegate: DictationHistoryRow {
            width: list.width
            historyModel: root.historyModel
            onEditRequested: (entryId, text) => root.editEntry(entryId, text)
            onSaveAsNoteRequested: entryId => {
                const router = AppRouter.router
                if (router)
                    router.push("/paste-refine", history.textOf(entryId))
            }
        }
    }

    Item { width: 1; height: 18 }

    Item {
        objectName: "historyFooter"
        width: parent.width
        height: Math.max(keep.implicitHeight, footerTexts.implicitHeight, 44)
        Switch {
            id: keep
            objectName: "keepHistorySwitch"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            checked: history.keepHistory
            Accessible.name: L10n.text("Keep history", "မှတ်တမ်း သိမ်းထားမယ်")
            onToggled: history.setKeepHistory(checked)
        }
        Column {
            id: footerTexts
            anchors.left: keep.right
            anchors.leftMargin: 8
            anchors.right: clearAll.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            Text {
                width: parent.width
                text: L10n.text("Keep history", "မှတ်တမ်း သိမ်းထားမယ်")
                font: AppTheme.font(14, Font.DemiBold)
                color: AppTheme.colors.onSurface
                elide: Text.ElideRight
            }
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                text: L10n.text("Off: new dictations are typed but not saved here.",
                                "ပိတ်ထားရင် — အသံစာ အသစ်တွေကို ရိုက်ပေးပေမယ့် ဒီမှာ မသိမ်းပါ။")
                font: AppTheme.font(12)
                color: AppTheme.colors.textSupporting
                lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
            }
        }
        PillButton {
            id: clearAll
            objectName: "clearAllButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            height: 40
            kind: PillStyle.Text
            color: DictationLook.danger()
            text: L10n.text("Clear all", "အားလုံး ရှင်းမယ်")
            pressAction: history.canClearAll ? () => root.confirmClearAll() : null
        }
    }
}
