import QtQuick
import Corvella.L10n
import Corvella.Processing

// The processing screen while it refines, for the screen renderer. The stand-in model carries the values the
// screen's controller gives in that state.
ProcessingView {
    model: QtObject {
        readonly property bool animate: false
        readonly property bool showsError: false
        readonly property bool refining: true
        readonly property string stepCounter: L10n.text("Step 2 of 2", "အဆင့် 2 ဆင့်အနက် 2")
        readonly property string stepLabel: L10n.text("Refining", "ချောမွေ့အောင် ပြင်နေသည်")
        readonly property string elapsedText: "1:05"
        readonly property string statusLine: L10n.text("Refining combined note...", "ပေါင်းထားသော မှတ်စုကို ပြင်ဆင်နေသည်...")
        readonly property string tipText: L10n.text("Notes support 110+ output languages — translate on the fly!",
                                                    "မှတ်စုများသည် ဘာသာစကား 110+ ဖြင့် ထုတ်ပေးနိုင်သည် — ချက်ချင်း ဘာသာပြန်ပါ!")
        readonly property int highlightedDot: 2
        readonly property string errorTitle: ""
        readonly property string errorMessage: ""
        readonly property string retryLabel: ""
        readonly property string cancelLabel: L10n.text("Cancel", "မလုပ်တော့ပါ")
    }
}
