/*
 * Derives the page's layout decisions from plain facts, with no access to widgets or app state.
 * noteFacts() fills in what the note itself knows, the page adds the rest, and
 * noteDetailConditions() turns the whole into one comparable value. Equal facts therefore give
 * equal conditions.
 */
#include "features/notes/detail/note_detail_conditions.h"

#include "domain/notes/models/note.h"
#include "domain/notes/models/note_export.h"

namespace corvella {

bool transcriptionBusy(VoiceMemoTranscribeStep step)
{
    return step == VoiceMemoTranscribeStep::preparing || step == VoiceMemoTranscribeStep::transcribing
        || step == VoiceMemoTranscribeStep::refining;
}

// Takes the facts by value and returns the changed copy, so the caller has to use the result.
NoteDetailFacts noteFacts(const Note &note, NoteDetailFacts facts)
{
    facts.hasText = !note.refinedText().isEmpty() || !note.originalText().isEmpty();
    facts.simple = NoteExport::isSimpleNote(note);
    facts.hasOverview = note.hasOverview();
    facts.modeIsSummary = note.transcriptionMode() == QStringLiteral("summary");
    facts.transcriptionStatus = note.transcriptionStatus().value_or(QString());
    // Presence alone counts here; the path is not checked against a file.
    facts.hasStoredAudio = note.audioStoragePath().has_value();
    facts.audioPurged = note.audioPurgedAt().has_value();
    return facts;
}

QString NoteDetailConditions::bottomLayerName() const
{
    switch (bottomLayer) {
    case BottomLayer::none: return QStringLiteral("none");
    case BottomLayer::playerBar: return QStringLiteral("playerBar");
    case BottomLayer::askBar: return QStringLiteral("askBar");
    case BottomLayer::insetPlayerBar: return QStringLiteral("insetPlayerBar");
    }
    // Reached only by a value outside the enumeration. The switch has no default, so compilers can
    // warn when a new layer is not named.
    return QStringLiteral("none");
}

NoteDetailConditions noteDetailConditions(const NoteDetailFacts &facts)
{
    // Order matters from here on: later conditions read earlier ones from `c`, and moving one up
    // would make it read a default.
    NoteDetailConditions c;
    c.hasText = facts.hasText;
    c.simple = facts.simple;
    c.hasOverview = facts.hasOverview;
    c.switchable = c.hasText && c.hasOverview && !c.simple;
    // A summary was asked for and the text is there, but no overview yet: the body stays hidden
    // and the page is not ready.
    c.summaryPending = facts.modeIsSummary && c.hasText && !c.hasOverview;
    // Only a switchable note hides its body by section. A note with text but no overview shows it
    // in either section, unless its summary is pending.
    c.showsBody = c.hasText && !c.summaryPending && (!c.switchable || facts.transcriptSection);
    c.hasAudio = facts.hasLocalAudio || facts.hasStoredAudio;
    c.audioArea = c.hasText && (c.hasAudio || facts.audioPurged);
    c.transcribingHere = facts.transcribingHere;
    c.ready = c.hasText && !c.summaryPending && !c.transcribingHere;
    // A failure with audio at hand takes this case, which excludes both the waiting state and the
    // import banner. A failure without audio falls to the banner.
    c.failedWithAudio = !c.hasText && facts.transcriptionStatus == QStringLiteral("failed") && c.hasAudio;
    c.waitingToTranscribe = !c.hasText && c.hasAudio && !c.failedWithAudio && facts.transcriptionIdle;
    c.audioRemoved = c.hasText && !c.hasAudio && facts.audioPurged;
    c.showsImportBanner = !c.hasText && !c.failedWithAudio
        && (facts.transcriptionStatus == QStringLiteral("processing") || facts.transcriptionStatus == QStringLiteral("failed"));
    c.typing = facts.keyboardCovers || facts.editing || facts.inlineEdit;

    c.expanded = facts.windowWidth >= NoteDetailWidths::expanded;
    c.tablet = facts.windowWidth >= NoteDetailWidths::tablet;
    c.contentMaxWidth = c.tablet ? NoteDetailWidths::contentCap : 0;
    // With 1050 available, the column docks inside a side page (from 1000) but not outside one
    // (from 1100).
    const double dockFrom = facts.insideSidePage ? NoteDetailWidths::dockedRoomInSidePage : NoteDetailWidths::dockedRoom;
    c.dockedRoom = !facts.inPane && facts.availableWidth >= dockFrom;
    c.overlayRoom = !facts.inPane && facts.windowWidth >= NoteDetailWidths::tablet;
    // A docked column shows unless closed, while an overlay shows only once opened. A window 800
    // wide has overlay room only, so aiOverlayOpen decides and aiColumnClosed is not consulted.
    c.aiColumnVisible = (c.dockedRoom && !facts.aiColumnClosed) || (!c.dockedRoom && c.overlayRoom && facts.aiOverlayOpen);
    c.aiColumnAvailable = c.overlayRoom && c.ready;
    c.bottomAskRoom = c.ready && !c.typing && !c.aiColumnVisible;

    // A simple note has a single face, so the selected section is ignored.
    if (c.simple)
        c.surface = QStringLiteral("simple");
    else
        c.surface = facts.transcriptSection ? QStringLiteral("transcript") : QStringLiteral("summary");

    using Layer = NoteDetailConditions::BottomLayer;
    // The player wins over the ask bar, which then sits in the player's dock unless the AI column
    // is visible. Purged audio counts as well, through audioArea. The inset player is left for a
    // page that has text and audio but is not ready, such as during a new transcription.
    if (c.ready && c.audioArea) {
        c.bottomLayer = Layer::playerBar;
        c.bottomLayerWithDock = !c.aiColumnVisible;
    } else if (c.ready && c.aiColumnVisible) {
        c.bottomLayer = Layer::none;
    } else if (c.ready) {
        c.bottomLayer = Layer::askBar;
    } else if (c.audioArea) {
        c.bottomLayer = Layer::insetPlayerBar;
    }
    // The larger padding matches the inset player case, and typing takes it back to 28.
    c.contentBottomPadding = (c.audioArea && !c.ready && !c.typing) ? 92 : 28;
    return c;
}

} // namespace corvella
