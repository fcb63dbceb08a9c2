import QtQuick
import Corvella.L10n
import Corvella.Notes

// While the smart search works: the caption and three placeholder cards, announced once as a live region.
Column {
    id: loading
    objectName: "loadingState"

    readonly property string label: L10n.text("Searching by meaning…", "အဓိပ္ပာယ်အလိုက် ရှာနေပါတယ်…")

    spacing: 8
    topPadding: 8
    Accessible.role: Accessible.AlertMessage
    Accessible.name: label

    SearchCaption {
        width: parent.width
        caption: loading.label
        Accessible.ignored: true
    }
    NoteCardSkeleton {
        width: parent.width
        cardCount: 3
    }
}
