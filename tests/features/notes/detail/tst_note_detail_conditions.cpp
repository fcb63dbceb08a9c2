/*
 * Checks the pure function that turns a set of facts about a note and its page into the conditions
 * the detail page is drawn from. Each table-driven test builds a NoteDetailFacts, most often
 * through the facts helper and its short words, passes it to noteDetailConditions and compares the
 * fields of the result. Width, pane and Ask AI tests start from a plain text note and then
 * overwrite the layout fields. The last test covers the step before that, where noteFacts reads
 * the facts off a Note. No state is shared between rows, so they may be reordered or run alone.
 */
#include "features/notes/detail/note_detail_conditions.h"
#include "domain/notes/models/note.h"

#include <QTest>

using namespace corvella;

namespace {

using Layer = NoteDetailConditions::BottomLayer;

// Starts from the default facts and switches on one fact per word, so a row names just what
// differs from a plain page. A word missing from the chain ends the run through qFatal, so a
// misspelt fact cannot pass as a default.
NoteDetailFacts facts(std::initializer_list<const char *> set)
{
    NoteDetailFacts f;
    // At 800 the page counts as a tablet but has no docked column, as the width table below shows
    // for 600 to 1099. Rows that need another layout must change both widths after the call.
    f.windowWidth = 800;
    f.availableWidth = 800;
    for (const char *name : set) {
        // Wrapping the pointer in a QByteArray makes the comparisons below go by content. Two
        // const char pointers would be compared by address.
        const QByteArray n(name);
        // Most words set one flag, but "transcribing" also clears transcriptionIdle, while
        // "transcriptionDone" clears it alone. "failed" and "processing" write the same status
        // field, so in a row naming both the later word wins.
        if (n == "text") f.hasText = true;
        else if (n == "simple") f.simple = true;
        else if (n == "overview") f.hasOverview = true;
        else if (n == "summaryMode") f.modeIsSummary = true;
        else if (n == "localAudio") f.hasLocalAudio = true;
        else if (n == "storedAudio") f.hasStoredAudio = true;
        else if (n == "purged") f.audioPurged = true;
        else if (n == "transcribing") { f.transcribingHere = true; f.transcriptionIdle = false; }
        else if (n == "transcriptionDone") f.transcriptionIdle = false;
        else if (n == "transcript") f.transcriptSection = true;
        else if (n == "editing") f.editing = true;
        else if (n == "inlineEdit") f.inlineEdit = true;
        else if (n == "keyboard") f.keyboardCovers = true;
        else if (n == "failed") f.transcriptionStatus = QStringLiteral("failed");
        else if (n == "processing") f.transcriptionStatus = QStringLiteral("processing");
        else if (n == "aiClosed") f.aiColumnClosed = true;
        else if (n == "aiOverlay") f.aiOverlayOpen = true;
        else if (n == "pane") f.inPane = true;
        else qFatal("unknown fact %s", name);
    }
    return f;
}

} // namespace

// Lets the struct travel through the test table as a column type. The macro specializes a Qt
// template and has to stand at global scope, hence its place after the unnamed namespace.
Q_DECLARE_METATYPE(NoteDetailFacts)

class TestNoteDetailConditions : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this table with the slot of the same name without the _data suffix and runs
    // that slot once for each row.
    void whatTheNoteShows_data()
    {
        QTest::addColumn<NoteDetailFacts>("in");
        QTest::addColumn<QString>("expected");
        // Each expected word names a condition that holds; every other one must not hold.
        QTest::newRow("simple note with text") << facts({"text", "simple"}) << "simple showsBody ready";
        // With an overview present the note is switchable and opens on the summary, so showsBody
        // is absent although there is text. The next row adds the transcript fact and the body
        // comes back.
        QTest::newRow("summarized note, summary section") << facts({"text", "overview"}) << "switchable ready";
        QTest::newRow("summarized note, transcript section") << facts({"text", "overview", "transcript"})
                                                             << "switchable showsBody ready";
        // Text alone does not make a note ready when summary mode is set: until an overview
        // exists, summaryPending is the one condition that holds.
        QTest::newRow("summary asked, overview not yet") << facts({"text", "summaryMode"}) << "summaryPending";
        // The simple fact outranks an overview: the note is not switchable and shows its body.
        QTest::newRow("overview beside simple mode") << facts({"text", "overview", "simple"}) << "simple showsBody ready";
        QTest::newRow("text with local audio") << facts({"text", "simple", "localAudio"})
                                               << "simple showsBody hasAudio audioArea ready";
        // Purged audio keeps the audio area without hasAudio: the area stays, and audioRemoved
        // holds in place of a recording.
        QTest::newRow("text, audio purged") << facts({"text", "simple", "purged"})
                                            << "simple showsBody audioArea ready audioRemoved";
        // A running transcription takes ready away even though the text and its body are still
        // shown.
        QTest::newRow("text, transcribing here") << facts({"text", "simple", "storedAudio", "transcribing"})
                                                 << "simple showsBody hasAudio audioArea transcribingHere";
        // Without text there is neither a body nor an audio area. Audio with an idle transcription
        // gives waitingToTranscribe, and the next row shows a running one replacing it with
        // transcribingHere.
        QTest::newRow("voice memo awaiting") << facts({"simple", "localAudio"}) << "simple hasAudio waitingToTranscribe";
        QTest::newRow("voice memo transcribing") << facts({"simple", "localAudio", "transcribing"})
                                                 << "simple hasAudio transcribingHere";
        // Here transcriptionIdle is false while nothing is being transcribed, so neither the
        // waiting nor the transcribing condition holds and just the audio is left.
        QTest::newRow("voice memo after an error here") << facts({"simple", "localAudio", "transcriptionDone"}) << "simple hasAudio";
        // The same failed status splits on audio: with a recording it gives failedWithAudio,
        // without one it gives the import banner.
        QTest::newRow("failed with audio") << facts({"simple", "failed", "storedAudio"}) << "simple hasAudio failedWithAudio";
        QTest::newRow("failed without audio") << facts({"simple", "failed"}) << "simple showsImportBanner";
        // A processing status raises the import banner beside waitingToTranscribe, so the two
        // conditions do not exclude each other.
        QTest::newRow("import processing") << facts({"simple", "processing", "storedAudio"})
                                           << "simple hasAudio waitingToTranscribe showsImportBanner";
        // Each of the three facts editing, inlineEdit and keyboard is enough for typing, and none
        // of them takes ready away.
        QTest::newRow("typing: editing") << facts({"text", "simple", "editing"}) << "simple showsBody ready typing";
        QTest::newRow("typing: inline edit") << facts({"text", "simple", "inlineEdit"}) << "simple showsBody ready typing";
        QTest::newRow("typing: keyboard") << facts({"text", "simple", "keyboard"}) << "simple showsBody ready typing";
    }
    void whatTheNoteShows()
    {
        QFETCH(NoteDetailFacts, in);
        QFETCH(QString, expected);
        const NoteDetailConditions c = noteDetailConditions(in);
        const QStringList holds = expected.split(' ');
        // Pairs each word used in the table with its field. A new condition needs an entry here,
        // or no row will check it.
        const QList<QPair<QString, bool>> all{
            {"simple", c.simple}, {"switchable", c.switchable}, {"summaryPending", c.summaryPending},
            {"showsBody", c.showsBody}, {"hasAudio", c.hasAudio}, {"audioArea", c.audioArea},
            {"transcribingHere", c.transcribingHere}, {"ready", c.ready}, {"failedWithAudio", c.failedWithAudio},
            {"waitingToTranscribe", c.waitingToTranscribe}, {"audioRemoved", c.audioRemoved},
            {"showsImportBanner", c.showsImportBanner}, {"typing", c.typing},
        };
        // Equality is checked in both directions: a field that holds without being listed fails
        // just like a listed one that does not. The name becomes the failure message, since the
        // row alone would not tell which condition broke.
        for (const auto &[name, value] : all)
            QVERIFY2(value == holds.contains(name), qPrintable(name));
    }

    void whatLiesOverTheBottomEdge_data()
    {
        QTest::addColumn<NoteDetailFacts>("in");
        QTest::addColumn<Layer>("layer");
        QTest::addColumn<bool>("withDock");
        QTest::addColumn<bool>("askRoom");
        QTest::addColumn<double>("bottomPadding");
        NoteDetailFacts wide = facts({"text", "simple", "localAudio"});
        // Both widths go to 1200, above the 1100 at which the column docks. The same facts can
        // then be compared with and without a docked column.
        wide.windowWidth = wide.availableWidth = 1200;
        NoteDetailFacts wideNoAudio = facts({"text", "simple"});
        wideNoAudio.windowWidth = wideNoAudio.availableWidth = 1200;
        QTest::newRow("ready with audio") << facts({"text", "simple", "localAudio"}) << Layer::playerBar << true << true << 28.0;
        // Compared with the row above, only the width differs. The player bar stays, but it no
        // longer comes with the dock and no room is kept for asking.
        QTest::newRow("ready with audio, column docked") << wide << Layer::playerBar << false << false << 28.0;
        QTest::newRow("ready, column docked") << wideNoAudio << Layer::none << false << false << 28.0;
        QTest::newRow("ready") << facts({"text", "simple"}) << Layer::askBar << false << true << 28.0;
        // A note that is not ready gets the inset player bar, and the content padding grows from
        // 28 to 92. The next row reaches the same result through a pending summary.
        QTest::newRow("transcribing with audio") << facts({"text", "simple", "localAudio", "transcribing"})
                                                 << Layer::insetPlayerBar << false << false << 92.0;
        QTest::newRow("summary pending with audio") << facts({"text", "summaryMode", "storedAudio"})
                                                    << Layer::insetPlayerBar << false << false << 92.0;
        // Typing brings the padding back to 28 while the layer itself stays the inset player bar.
        QTest::newRow("typing over a transcription") << facts({"text", "simple", "localAudio", "transcribing", "inlineEdit"})
                                                     << Layer::insetPlayerBar << false << false << 28.0;
        // Typing drops the ask room but leaves the layer at askBar, so the two fields must be read
        // separately.
        QTest::newRow("ready but typing") << facts({"text", "simple", "editing"}) << Layer::askBar << false << false << 28.0;
        // Audio by itself is not enough for a player bar at the bottom edge: without text the
        // layer is none.
        QTest::newRow("voice memo") << facts({"simple", "localAudio"}) << Layer::none << false << false << 28.0;
    }
    void whatLiesOverTheBottomEdge()
    {
        QFETCH(NoteDetailFacts, in);
        QFETCH(Layer, layer);
        QFETCH(bool, withDock);
        QFETCH(bool, askRoom);
        QFETCH(double, bottomPadding);
        const NoteDetailConditions c = noteDetailConditions(in);
        QCOMPARE(c.bottomLayer, layer);
        QCOMPARE(c.bottomLayerWithDock, withDock);
        QCOMPARE(c.bottomAskRoom, askRoom);
        QCOMPARE(c.contentBottomPadding, bottomPadding);
    }

    void layoutByWidth_data()
    {
        QTest::addColumn<double>("window");
        QTest::addColumn<double>("available");
        QTest::addColumn<bool>("inSidePage");
        QTest::addColumn<bool>("pane");
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<bool>("docked");
        // The rows come in pairs around each limit. 599 and 600 bracket tablet, 904 and 905
        // bracket expanded, 1099 and 1100 bracket the docked column, and the higher number of each
        // pair already counts.
        QTest::newRow("599") << 599.0 << 599.0 << false << false << false << false << false;
        QTest::newRow("600") << 600.0 << 600.0 << false << false << true << false << false;
        QTest::newRow("904") << 904.0 << 904.0 << false << false << true << false << false;
        QTest::newRow("905") << 905.0 << 905.0 << false << false << true << true << false;
        QTest::newRow("1099") << 1099.0 << 1099.0 << false << false << true << true << false;
        QTest::newRow("1100") << 1100.0 << 1100.0 << false << false << true << true << true;
        // Inside a side page the docking limit applies to the available width and lies at 1000,
        // not 1100. The window is 1300 wide in both rows, so it cannot be what decides.
        QTest::newRow("side page 999") << 1300.0 << 999.0 << true << false << true << true << false;
        QTest::newRow("side page 1000") << 1300.0 << 1000.0 << true << false << true << true << true;
        QTest::newRow("side page 1099 is enough") << 1400.0 << 1099.0 << true << false << true << true << true;
        // A pane stays tablet and expanded at 1400, yet it gets no docked column however wide it
        // is here.
        QTest::newRow("pane at 1400") << 1400.0 << 1400.0 << false << true << true << true << false;
    }
    void layoutByWidth()
    {
        QFETCH(double, window);
        QFETCH(double, available);
        QFETCH(bool, inSidePage);
        QFETCH(bool, pane);
        QFETCH(bool, tablet);
        QFETCH(bool, expanded);
        QFETCH(bool, docked);
        NoteDetailFacts in = facts({"text", "simple"});
        in.windowWidth = window;
        in.availableWidth = available;
        in.insideSidePage = inSidePage;
        in.inPane = pane;
        const NoteDetailConditions c = noteDetailConditions(in);
        QCOMPARE(c.tablet, tablet);
        // The maximum content width hangs on tablet alone: 760 from 600 upwards, and 0 at 599.
        QCOMPARE(c.contentMaxWidth, tablet ? 760.0 : 0.0);
        QCOMPARE(c.expanded, expanded);
        QCOMPARE(c.dockedRoom, docked);
        // Expected values for overlay room and column availability are derived, not listed: both
        // need a tablet width outside a pane, so 600 gives true, while 599 and the pane row give
        // false.
        QCOMPARE(c.overlayRoom, tablet && !pane);
        // These facts neither close the column nor open the overlay, so it is visible exactly
        // where it is docked.
        QCOMPARE(c.aiColumnVisible, docked);
        QCOMPARE(c.aiColumnAvailable, tablet && !pane);
    }

    void theAskAiColumn_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("overlayOpen");
        QTest::addColumn<bool>("pane");
        QTest::addColumn<bool>("visible");
        // A docked column is visible unless closed. At 800, where there is just overlay room, it
        // is the other way round: hidden until the overlay is opened.
        QTest::newRow("docked") << 1200.0 << false << false << false << true;
        QTest::newRow("docked, closed") << 1200.0 << true << false << false << false;
        QTest::newRow("overlay room, opened") << 800.0 << false << true << false << true;
        QTest::newRow("overlay room, not opened") << 800.0 << false << false << false << false;
        // An open overlay counts for nothing without room for it: 500 is below the tablet limit,
        // and a pane refuses it even at 1200.
        QTest::newRow("narrow, opened") << 500.0 << false << true << false << false;
        QTest::newRow("pane, opened") << 1200.0 << false << true << true << false;
    }
    void theAskAiColumn()
    {
        QFETCH(double, width);
        QFETCH(bool, closed);
        QFETCH(bool, overlayOpen);
        QFETCH(bool, pane);
        QFETCH(bool, visible);
        NoteDetailFacts in = facts({"text", "simple"});
        in.windowWidth = in.availableWidth = width;
        in.aiColumnClosed = closed;
        in.aiOverlayOpen = overlayOpen;
        in.inPane = pane;
        QCOMPARE(noteDetailConditions(in).aiColumnVisible, visible);
    }

    void theSurfaceTheAskBarSpeaksAbout_data()
    {
        QTest::addColumn<NoteDetailFacts>("in");
        QTest::addColumn<QString>("surface");
        QTest::newRow("simple") << facts({"text", "simple"}) << "simple";
        // An overview moves the surface from simple to summary, and the transcript fact then moves
        // it on to transcript.
        QTest::newRow("summary") << facts({"text", "overview"}) << "summary";
        QTest::newRow("transcript") << facts({"text", "overview", "transcript"}) << "transcript";
    }
    void theSurfaceTheAskBarSpeaksAbout()
    {
        QFETCH(NoteDetailFacts, in);
        QFETCH(QString, surface);
        QCOMPARE(noteDetailConditions(in).surface, surface);
    }

    void factsOfANote_data()
    {
        QTest::addColumn<Note>("note");
        QTest::addColumn<bool>("hasText");
        QTest::addColumn<bool>("simple");
        QTest::addColumn<bool>("summaryMode");
        QTest::addColumn<bool>("storedAudio");
        QTest::addColumn<bool>("purged");
        // After the note, the values stand for text, simple, summary mode, stored audio and
        // purged. A note with no text still counts as simple.
        QTest::newRow("empty") << Note(NoteFields{.id = "a"}) << false << true << false << false << false;
        QTest::newRow("refined only") << Note(NoteFields{.id = "a", .refinedText = "r"}) << true << true << false << false << false;
        // The mode alone makes the note not simple, even though it has no overview yet.
        QTest::newRow("summary mode, audio") << Note(NoteFields{.id = "a", .originalText = "o", .audioStoragePath = "u/a.m4a",
                                                               .transcriptionMode = "summary"})
                                             << true << false << true << true << false;
        QTest::newRow("purged") << Note(NoteFields{.id = "a", .originalText = "o", .audioPurgedAt = Timestamp::now()})
                                << true << true << false << false << true;
    }
    void factsOfANote()
    {
        QFETCH(Note, note);
        QFETCH(bool, hasText);
        QFETCH(bool, simple);
        QFETCH(bool, summaryMode);
        QFETCH(bool, storedAudio);
        QFETCH(bool, purged);
        // The second argument is left at its default, so the five values compared below follow
        // from the note.
        const NoteDetailFacts f = noteFacts(note, {});
        QCOMPARE(f.hasText, hasText);
        QCOMPARE(f.simple, simple);
        QCOMPARE(f.modeIsSummary, summaryMode);
        QCOMPARE(f.hasStoredAudio, storedAudio);
        QCOMPARE(f.audioPurged, purged);
    }
};

// Generates main for this one test class. The moc file is included below it because a class with
// Q_OBJECT defined in a .cpp file needs its generated code in the same translation unit.
QTEST_MAIN(TestNoteDetailConditions)
#include "tst_note_detail_conditions.moc"
