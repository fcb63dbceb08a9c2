import QtQuick
import Corvella.Widgets
import Corvella.Theme
import Corvella.L10n
import Corvella.NoteDetail
import Corvella.NoteActions
import Corvella.NoteShare

// The share sheet: the note's public link (make and copy it, stop sharing), its text, and its minutes for a
// meeting. It reads the note live from the list and closes itself when the note leaves it. A finished action
// closes the sheet with its message; a failure shows over the open sheet.
InsetSheet {
    id: body
    objectName: "noteShareSheet"

    property string noteId: ""
    property bool closing: false
    property var closeResult: null

    implicitWidth: 420

    function closeWith(result) {
        closing = true
        closeResult = result
        closeTimer.start()
    }

    NoteShareSheetState {
        id: share
        noteId: body.noteId
        Component.onCompleted: attachTo(body)
        onCloseRequested: body.closeWith(body.closeResult)
        onMessage: (kind, text) => {
            if (kind === "error")
                AppToast.error(body, text)
            else
                body.closeResult = { message: text }
        }
    }
    // Closing waits for the message that follows the close request in the same turn.
    Timer {
        id: closeTimer
        interval: 0
        onTriggered: ModalSheets.close(body, body.closeResult)
    }

    function stopSharing() {
        ConfirmDialog.show(body, {
            title: L10n.text("Stop sharing this note?", "ဒီမှတ်စု မျှဝေတာ ရပ်မလား?"),
            message: L10n.text("The link will stop working. Anyone who saved the URL won't be able to open it anymore.",
                               "လင့်ခ်က အလုပ်လုပ်တော့မှာ မဟုတ်ပါဘူး။ URL သိမ်းထားသူတွေလည်း ဖွင့်လို့ မရတော့ပါဘူး။"),
            confirmLabel: L10n.text("Stop sharing", "မျှဝေတာ ရပ်မယ်"),
            iconText: "⊘",
            iconColor: ShareSheetLook.destructive(false),
            isDestructive: true
        }).then(confirmed => {
            if (confirmed && !body.closing)
                share.stopSharing(body)
        })
    }

    Item {
        width: parent.width
        implicitHeight: Math.max(title.implicitHeight, pill.implicitHeight)
        visible: share.present
        PopupTextLine {
            id: title
            width: Math.min(implicitWidth, parent.width - (pill.visible ? pill.width + 10 : 0))
            anchors.verticalCenter: parent.verticalCenter
            text: L10n.text("Share note", "မှတ်စု မျှဝေမယ်")
            textStyle: PopupText.title(text)
            Accessible.role: Accessible.Heading
        }
        PublicLinkPill {
            id: pill
            objectName: "sharePublicPill"
            visible: share.shared
            anchors { left: title.right; leftMargin: 10; verticalCenter: parent.verticalCenter }
        }
    }
    Item { width: 1; height: 14; visible: share.present }

    ShareHintBanner {
        visible: share.present && share.hintVisible
        onDismissed: share.dismissHint()
    }
    Item { width: 1; height: 12; visible: share.present && share.hintVisible }

    ShareLinkCard {
        visible: share.present
        subtitle: share.primarySubtitle
        busy: share.busy
        tapAction: () => share.shareLink(body)
    }
    Item { width: 1; height: 8; visible: share.present }

    Column {
        width: parent.width
        visible: share.present
        enabled: !share.busy

        NoteActionRow {
            objectName: "shareCopyLink"
            glyph: Qt.resolvedUrl("icons/copy.svg")
            label: L10n.text("Copy link", "လင့်ခ် ကူးမယ်")
            onClicked: share.copyLink(body)
        }
        Rectangle { width: parent.width; height: 1; color: AppTheme.components.divider }
        NoteActionRow {
            objectName: "shareCopyText"
            glyph: Qt.resolvedUrl("icons/text.svg")
            label: L10n.text("Copy text", "စာသား ကူးမယ်")
            onClicked: share.copyText()
        }
        NoteActionRow {
            objectName: "shareAsText"
            glyph: Qt.resolvedUrl("icons/share.svg")
            label: L10n.text("Share as text", "စာသားအဖြစ် မျှဝေမယ်")
            onClicked: share.shareAsText()
        }
        NoteActionRow {
            objectName: "shareAsMinutes"
            visible: share.canShareMinutes
            glyph: Qt.resolvedUrl("icons/minutes.svg")
            label: L10n.text("Share as minutes", "အစည်းအဝေးမှတ်တမ်းအဖြစ် မျှဝေမယ်")
            onClicked: body.closeWith({ minutesOf: share.noteCopy() })
        }
        Rectangle { width: parent.width; height: 1; color: AppTheme.components.divider; visible: share.shared }
        NoteActionRow {
            objectName: "shareStop"
            visible: share.shared
            destructive: true
            glyph: Qt.resolvedUrl("icons/link-off.svg")
            label: L10n.text("Stop sharing", "မျှဝေတာ ရပ်မယ်")
            onClicked: body.stopSharing()
        }
    }
}
