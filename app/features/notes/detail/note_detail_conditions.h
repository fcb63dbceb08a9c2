#pragma once

// What the note page decides about one note before it composes anything: which parts of the page show,
// where the Ask AI column may go and what lies over the bottom edge. Computed once per composition from
// plain facts, so that every view of the page reads the same answers.

#include "domain/notes/presentation/note_live_status.h"

#include <QMetaType>
#include <QObject>
#include <QString>

namespace corvella {

class Note;

// The page's widths in logical pixels.
namespace NoteDetailWidths {
// A side page instead of a full page; the content column is capped.
inline constexpr double tablet = 600;
inline constexpr double contentCap = 760;
// Wide title and wide toolbar.
inline constexpr double expanded = 905;
// The Ask AI column docks beside the page, from this available width on.
inline constexpr double dockedRoom = 1100;
inline constexpr double dockedRoomInSidePage = 1000;
} // namespace NoteDetailWidths

// A transcription on this device is busy while it prepares, transcribes or refines.
bool transcriptionBusy(VoiceMemoTranscribeStep step);

// Everything the conditions are made of, read by the page from the note and the app's state.
struct NoteDetailFacts
{
    bool hasText = false;
    bool simple = false;
    bool hasOverview = false;
    bool modeIsSummary = false;
    QString transcriptionStatus; // empty when unset
    bool hasLocalAudio = false;
    bool hasStoredAudio = false;
    bool audioPurged = false;
    // The note's transcription on this device: busy while preparing, transcribing or refining; idle when
    // nothing runs and nothing has happened.
    bool transcribingHere = false;
    bool transcriptionIdle = true;
    bool transcriptSection = false; // the Transcript section is selected
    bool editing = false;
    bool inlineEdit = false; // the note has an in-place edit open
    bool keyboardCovers = false;
    bool inPane = false; // shown in the notes list's pane, with a close callback
    double windowWidth = 0;
    // The width the page lays out in: its side-page area's, or the window's outside one.
    double availableWidth = 0;
    bool insideSidePage = false;
    bool aiColumnClosed = false;
    bool aiOverlayOpen = false;
};

// The facts of a note alone; the rest of NoteDetailFacts stays as given.
NoteDetailFacts noteFacts(const Note &note, NoteDetailFacts facts);

class NoteDetailConditions
{
    Q_GADGET
    Q_PROPERTY(bool hasText MEMBER hasText CONSTANT)
    Q_PROPERTY(bool simple MEMBER simple CONSTANT)
    Q_PROPERTY(bool hasOverview MEMBER hasOverview CONSTANT)
    Q_PROPERTY(bool switchable MEMBER switchable CONSTANT)
    Q_PROPERTY(bool summaryPending MEMBER summaryPending CONSTANT)
    Q_PROPERTY(bool showsBody MEMBER showsBody CONSTANT)
    Q_PROPERTY(bool hasAudio MEMBER hasAudio CONSTANT)
    Q_PROPERTY(bool audioArea MEMBER audioArea CONSTANT)
    Q_PROPERTY(bool transcribingHere MEMBER transcribingHere CONSTANT)
    Q_PROPERTY(bool ready MEMBER ready CONSTANT)
    Q_PROPERTY(bool failedWithAudio MEMBER failedWithAudio CONSTANT)
    Q_PROPERTY(bool waitingToTranscribe MEMBER waitingToTranscribe CONSTANT)
    Q_PROPERTY(bool audioRemoved MEMBER audioRemoved CONSTANT)
    Q_PROPERTY(bool showsImportBanner MEMBER showsImportBanner CONSTANT)
    Q_PROPERTY(bool typing MEMBER typing CONSTANT)
    Q_PROPERTY(bool dockedRoom MEMBER dockedRoom CONSTANT)
    Q_PROPERTY(bool overlayRoom MEMBER overlayRoom CONSTANT)
    Q_PROPERTY(bool aiColumnVisible MEMBER aiColumnVisible CONSTANT)
    Q_PROPERTY(bool aiColumnAvailable MEMBER aiColumnAvailable CONSTANT)
    Q_PROPERTY(bool bottomAskRoom MEMBER bottomAskRoom CONSTANT)
    Q_PROPERTY(bool expanded MEMBER expanded CONSTANT)
    Q_PROPERTY(bool tablet MEMBER tablet CONSTANT)
    Q_PROPERTY(double contentMaxWidth MEMBER contentMaxWidth CONSTANT)
    Q_PROPERTY(QString surface MEMBER surface CONSTANT)
    // "none", "playerBar", "askBar" or "insetPlayerBar".
    Q_PROPERTY(QString bottomLayer READ bottomLayerName CONSTANT)
    Q_PROPERTY(bool bottomLayerWithDock MEMBER bottomLayerWithDock CONSTANT)
    Q_PROPERTY(double contentBottomPadding MEMBER contentBottomPadding CONSTANT)

public:
    // What lies over the page's bottom edge.
    enum class BottomLayer { none, playerBar, askBar, insetPlayerBar };
    Q_ENUM(BottomLayer)

    bool hasText = false;
    bool simple = false;
    bool hasOverview = false;
    bool switchable = false;
    bool summaryPending = false;
    bool showsBody = false;
    bool hasAudio = false;
    bool audioArea = false;
    bool transcribingHere = false;
    bool ready = false;
    bool failedWithAudio = false;
    bool waitingToTranscribe = false;
    bool audioRemoved = false;
    // No text while an import or a server transcription runs or failed, and the failed card does not apply.
    bool showsImportBanner = false;
    bool typing = false;
    bool dockedRoom = false;
    bool overlayRoom = false;
    bool aiColumnVisible = false;
    bool aiColumnAvailable = false;
    bool bottomAskRoom = false;
    bool expanded = false;
    bool tablet = false;
    // 0 when the content is not capped.
    double contentMaxWidth = 0;
    // "simple", "summary" or "transcript": which face of the note the ask bar speaks about.
    QString surface;
    BottomLayer bottomLayer = BottomLayer::none;
    // The player bar carries the ask bar in its dock.
    bool bottomLayerWithDock = false;
    // Room under the content: more while only the player bar floats there.
    double contentBottomPadding = 28;

    QString bottomLayerName() const;
    bool operator==(const NoteDetailConditions &other) const = default;
};

NoteDetailConditions noteDetailConditions(const NoteDetailFacts &facts);

} // namespace corvella

Q_DECLARE_METATYPE(corvella::NoteDetailConditions)
