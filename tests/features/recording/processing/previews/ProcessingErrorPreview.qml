import QtQuick
import Corvella.L10n
import Corvella.Processing

// The processing screen after the append failed, for the screen renderer.
ProcessingView {
    model: QtObject {
        readonly property bool animate: false
        readonly property bool showsError: true
        readonly property bool refining: false
        readonly property string stepCounter: ""
        readonly property string stepLabel: L10n.text("Error", "အမှား")
        readonly property string elapsedText: "0:12"
        readonly property string statusLine: ""
        readonly property string tipText: ""
        readonly property int highlightedDot: 0
        readonly property string errorTitle: L10n.text("Something went wrong", "တစ်ခုခု မှားယွင်းသွားသည်")
        readonly property string errorMessage: L10n.text("No speech detected in the recording.", "အသံဖမ်းချက်တွင် စကားသံ မတွေ့ပါ။")
        readonly property string retryLabel: L10n.text("Retry", "ထပ်စမ်းရန်")
        readonly property string cancelLabel: L10n.text("Cancel", "မလုပ်တော့ပါ")
    }
}
