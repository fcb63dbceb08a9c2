/*
 * Decides from plain facts which summary views a note page shows, keeping no state, and words the
 * prompt's title in the app's language.
 */
#include "features/notes/summarize/summary_panels.h"

#include "core/l10n/app_localizations.h"

namespace corvella {

SummaryPanels summaryPanels(const SummaryPanelFacts &facts)
{
    SummaryPanels panels;
    const bool simpleWithText = facts.simple && facts.hasText;
    // The manual panel goes before the prompt, so the two never show together, and a new run hides
    // an earlier failure. A simple note of 600 code points without an overview gets the prompt,
    // one of 599 does not; once summarizing starts, either gets the manual panel.
    if (simpleWithText && !facts.hasOverview && (facts.summarizing || facts.summarizeFailed)) {
        panels.manualPanel = true;
        panels.manualFailed = !facts.summarizing && facts.summarizeFailed;
    } else if (simpleWithText && (facts.hasOverview || facts.bodyLength >= kPromptBodyLength)) {
        panels.prompt = true;
        // Busy here implies an overview, since a run without one took the branch above.
        panels.promptBusy = facts.summarizing;
    }
    // Independent of the choice above, so this panel can show beside either view.
    if (facts.summaryPending) {
        panels.autoPanel = true;
        panels.autoFailed = facts.autoSummaryFailed;
    }
    return panels;
}

namespace summarize_texts {

QString promptTitle(bool busy, bool hasOverview)
{
    if (busy)
        return l10nText(QStringLiteral("Summarizing…"), QStringLiteral("အနှစ်ချုပ်နေပါတယ်…"), "summary panel");
    if (hasOverview)
        return l10nText(QStringLiteral("Switch to Summary"), QStringLiteral("အနှစ်ချုပ်ပုံစံကို ပြောင်းမယ်"));
    return l10nText(QStringLiteral("Summarize this note"), QStringLiteral("ဒီမှတ်စုကို အနှစ်ချုပ်မယ်"));
}

} // namespace summarize_texts

} // namespace corvella
