import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.NoteSummarize

// The summary views of a note's page in each of their states: the prompt (offer, busy, switch), the progress
// of a summary asked for (running, failed), the progress of one that comes by itself (running, failed), and the
// placeholder alone.
Rectangle {
    id: gallery
    width: 390
    height: 1900
    color: AppTheme.colors.pageBackground

    Column {
        x: 16
        width: parent.width - 32
        spacing: 16
        topPadding: 16

        SummarizeCta { width: parent.width; title: L10n.text("Summarize this note", "ဒီမှတ်စုကို အနှစ်ချုပ်မယ်"); tapAction: () => {} }
        SummarizeCta { width: parent.width; busy: true; title: L10n.text("Summarizing…", "အနှစ်ချုပ်နေပါတယ်…") }
        SummarizeCta { width: parent.width; title: L10n.text("Switch to Summary", "အနှစ်ချုပ်ပုံစံကို ပြောင်းမယ်"); tapAction: () => {} }
        SummarizingPanel { width: parent.width; manual: true }
        SummarizingPanel { width: parent.width; manual: true; failed: true; retryAction: () => {} }
        SummarizingPanel { width: parent.width }
        SummarizingPanel { width: parent.width; failed: true; retryAction: () => {} }
        SummarySkeleton { width: parent.width }
    }
}
