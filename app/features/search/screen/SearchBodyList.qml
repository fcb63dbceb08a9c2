import QtQuick
import Qt.labs.qmlmodels
import Corvella.Theme
import Corvella.L10n
import Corvella.Search
import Corvella.Notes

// The body under the search field: one list of the state's rows, each drawn by its kind. The loading and
// no-results views fill the body instead of scrolling with it.
ListView {
    id: list

    property var rows
    property string query: ""
    property int bodyKind: SearchScreenState.Idle
    // Previews only: the language of sample card faces, drawn without the app's providers.
    property string sampleLanguage: ""

    signal pick(string text)
    signal removeRecent(string entry)
    signal clearRecents()
    signal openNote(string id)
    signal retry()

    readonly property real sidePadding: 16

    model: rows
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    topMargin: 4
    bottomMargin: 24

    delegate: DelegateChooser {
        role: "kind"

        DelegateChoice {
            roleValue: SearchRowsModel.Caption
            SearchCaption {
                required property string text
                width: ListView.view.width - 2 * list.sidePadding
                x: list.sidePadding
                topPadding: 8
                bottomPadding: 8
                caption: text
            }
        }
        DelegateChoice {
            roleValue: SearchRowsModel.SectionLabel
            SectionLabel {
                required property string text
                required property bool withClear
                width: ListView.view.width - 2 * list.sidePadding
                x: list.sidePadding
                label: text
                showClear: withClear
                onClearClicked: list.clearRecents()
            }
        }
        DelegateChoice {
            roleValue: SearchRowsModel.Recent
            IdleRow {
                required property string text
                required property string detail
                width: ListView.view.width
                icon: "history"
                label: text
                removeTooltip: detail
                onTapped: list.pick(text)
                onRemoveClicked: list.removeRecent(text)
            }
        }
        DelegateChoice {
            roleValue: SearchRowsModel.Example
            IdleRow {
                required property string text
                width: ListView.view.width
                icon: "search"
                label: text
                onTapped: list.pick(text)
            }
        }
        DelegateChoice {
            roleValue: SearchRowsModel.ByMeaning
            ByMeaningRow {
                required property string text
                required property string detail
                width: ListView.view.width
                label: text
                onTapped: list.pick(list.query)
            }
        }
        DelegateChoice {
            roleValue: SearchRowsModel.CountLine
            CountLine {
                required property string text
                required property string detail
                width: ListView.view.width - 2 * list.sidePadding
                x: list.sidePadding
                label: text
                note: detail
            }
        }
        DelegateChoice {
            roleValue: SearchRowsModel.NoteResult
            NoteResult {
                required property var note
                required property string excerpt
                required property string noteId
                width: ListView.view.width - 2 * list.sidePadding
                x: list.sidePadding
                noteValue: note
                sampleFace: list.sampleLanguage === "" ? null
                                                       : NoteCardSamples.face(SearchSamples.noteRow(note), ({ hideFolder: true }), list.sampleLanguage)
                excerptText: excerpt
                query: list.query
                onOpened: list.openNote(noteId)
            }
        }
        DelegateChoice {
            roleValue: SearchRowsModel.SmartResult
            SmartResult {
                required property string text
                required property string excerpt
                required property string noteId
                width: ListView.view.width - 2 * list.sidePadding
                x: list.sidePadding
                title: text
                detailText: excerpt
                query: list.query
                onOpened: list.openNote(noteId)
            }
        }
        DelegateChoice {
            roleValue: SearchRowsModel.FallbackNotice
            FallbackNotice {
                required property string text
                required property bool cloudIcon
                width: ListView.view.width - 2 * list.sidePadding
                x: list.sidePadding
                notice: text
                cloud: cloudIcon
                onRetry: list.retry()
            }
        }
        DelegateChoice {
            roleValue: SearchRowsModel.Loading
            LoadingState {
                width: ListView.view.width - 2 * list.sidePadding
                x: list.sidePadding
            }
        }
        DelegateChoice {
            roleValue: SearchRowsModel.NoResults
            NoResultsState {
                required property string text
                required property string detail
                required property bool offerRetry
                required property bool cloudIcon
                width: ListView.view.width
                height: Math.max(implicitHeight, list.height - list.topMargin - list.bottomMargin)
                title: text
                body: detail
                showRetry: offerRetry
                cloud: cloudIcon
                onRetry: list.retry()
            }
        }
    }
}
