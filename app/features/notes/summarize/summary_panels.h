#pragma once

// Which of the summary views a note page shows above the note's body, from what the page knows of the note and
// of the summary flow.

#include <QString>

namespace corvella {

class Note;

struct SummaryPanelFacts
{
    bool simple = false;
    bool hasText = false;
    bool hasOverview = false;
    // Recorded to be summarised, with text and no overview yet.
    bool summaryPending = false;
    // Unicode code points of the body as the page shows it.
    int bodyLength = 0;
    bool summarizing = false;
    bool summarizeFailed = false;
    bool autoSummaryFailed = false;
};

struct SummaryPanels
{
    // The summary asked for on this simple note is on its way, or failed.
    bool manualPanel = false;
    bool manualFailed = false;
    // The card that offers a summary (or the Summary section, when the note already has one).
    bool prompt = false;
    bool promptBusy = false;
    // The summary that comes by itself for a note recorded to be summarised.
    bool autoPanel = false;
    bool autoFailed = false;

    bool operator==(const SummaryPanels &) const = default;
};

// A simple note earns the prompt from this many code points of body on.
inline constexpr int kPromptBodyLength = 600;

SummaryPanels summaryPanels(const SummaryPanelFacts &facts);

namespace summarize_texts {
// The prompt's title: "Summarizing…", "Switch to Summary" or "Summarize this note".
QString promptTitle(bool busy, bool hasOverview);
} // namespace summarize_texts

} // namespace corvella
