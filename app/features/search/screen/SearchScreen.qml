import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.Search

// The search screen at "/search": the field, and under it the recents, the matches on this device while typing,
// or the results of the submitted query.
Rectangle {
    id: screen
    objectName: "SearchScreen"

    readonly property alias model: searchState
    // Tablet-wide windows keep the column readable.
    readonly property real columnWidth: width >= 600 ? Math.min(720, width) : width

    color: AppTheme.colors.pageBackground

    SearchScreenState {
        id: searchState
        onFocusRequested: header.focusField()
        onUnfocusRequested: header.unfocusField()
    }

    // A tap anywhere outside the field lets the focus go.
    TapHandler {
        onTapped: header.unfocusField()
    }

    Column {
        id: column
        width: screen.columnWidth
        height: parent.height
        anchors.horizontalCenter: parent.horizontalCenter

        SearchHeader {
            id: header
            width: parent.width
            fieldText: searchState.fieldText
            onEdited: text => searchState.setFieldText(text)
            onSubmitted: text => searchState.submit(text)
            onCleared: searchState.clearField()
            onBack: searchState.back()
        }

        SearchBodyList {
            id: body
            objectName: "searchBody"
            width: parent.width
            height: parent.height - header.height
            rows: searchState.rows
            query: header.trimmedText
            bodyKind: searchState.body
            onPick: text => searchState.submit(text)
            onRemoveRecent: entry => searchState.removeRecent(entry)
            onClearRecents: {
                const before = searchState.clearRecents()
                AppToast.showUndoSnackBar(screen, L10n.text("Recent searches cleared", "လတ်တလော ရှာဖွေမှုတွေ ရှင်းပြီးပါပြီ"),
                                          L10n.text("Undo", "ပြန်ယူမယ်"), () => searchState.restoreRecents(before))
            }
            onOpenNote: id => searchState.openNote(id)
            onRetry: searchState.retry()
        }
    }
}
