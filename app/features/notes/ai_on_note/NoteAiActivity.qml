import QtQuick
import Corvella.NoteDetail
import QtQuick.Templates as T
import Corvella.NoteAiActivity
import Corvella.NoteAiColumn
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// "AI on this note" on the note: the two newest chats, drafts or practice sets, the entry to the version
// history, and "See all n" when there are more. Nothing shows while the note has neither.
Column {
    id: root
    objectName: "noteAiActivity"

    property var note
    property bool withVersions: true
    property real topSpacing: 16
    readonly property alias model: model
    readonly property string versionAddress: withVersions ? NoteAiColumns.seamComponent("versionRow") : ""
    readonly property bool hasVersions: versionRow.item !== null && versionRow.item.implicitHeight > 0

    visible: model.count > 0 || hasVersions
    height: visible ? implicitHeight : 0
    spacing: 0

    NoteAiActivityModel {
        id: model
        note: root.note
    }

    // Asks first, then deletes; the model needs the backend and says how it went.
    function confirmDelete(sessionId) {
        ConfirmDialog.show(root, {
            title: model.deleteTitle(sessionId),
            message: L10n.text("It will be removed from this note and from Ask AI. This can't be undone.",
                               "ဒီမှတ်စုထဲကရော AI မေးမယ် ထဲကပါ ပျက်သွားပါမယ်။ ပြန်ယူလို့ မရပါ။"),
            confirmLabel: L10n.text("Delete", "ဖျက်မယ်"),
            iconColor: NoteAiLook.destructive(),
            isDestructive: true
        }).then(confirmed => { if (confirmed) model.deleteEntry(sessionId, root) })
    }

    Item { width: 1; height: root.topSpacing }
    AiSectionHeader {
        width: parent.width
        label: L10n.text("AI on this note", "ဒီမှတ်စုအတွက် AI")
        count: model.count > 0 ? model.count : -1
    }
    Item { width: 1; height: 8 }
    Column {
        width: parent.width
        spacing: 7
        Repeater {
            model: root.model.blockRows
            NoteAiActivityRow {
                required row
                width: parent.width
                interactive: true
                openAction: () => root.model.openEntry(row.id, this)
                deleteAction: () => root.confirmDelete(row.id)
            }
        }
    }
    Item { visible: model.count > 0 && root.hasVersions; width: 1; height: 7 }
    Loader {
        id: versionRow
        width: parent.width
        active: root.versionAddress !== ""
        source: root.versionAddress
        onLoaded: { if (item.hasOwnProperty("note")) item.note = Qt.binding(() => root.note) }
    }
    Item { visible: model.showsSeeAll; width: 1; height: 8 }
    T.AbstractButton {
        id: seeAll
        objectName: "seeAllLink"
        visible: model.showsSeeAll
        anchors.horizontalCenter: parent.horizontalCenter
        implicitHeight: 44
        implicitWidth: seeAllText.implicitWidth + 24
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Link
        Accessible.name: model.seeAllText
        onClicked: NoteAiActivitySheets.show(root, root.note)
        background: null
        contentItem: Text {
            id: seeAllText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: model.seeAllText
            textFormat: Text.PlainText
            font.family: AppTheme.labelLarge.font.family
            font.pixelSize: 13
            font.weight: Font.DemiBold
            font.underline: seeAll.hovered
            color: NoteDetailLook.tealInk(AppTheme.dark)
        }
    }
}
