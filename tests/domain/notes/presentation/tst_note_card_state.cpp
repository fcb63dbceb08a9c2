// The note card's decisions: its flags, the two pill precedence tables, the preview and when it asks the
// transcription to follow an orphaned server job. Each row is a minimal note plus the live state that matters.
#include "core/l10n/app_localizations.h"
#include "domain/notes/presentation/note_card_state.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

using namespace corvella;

// QVariant has to carry whole inputs through the data tables. The macro belongs at global scope,
// so the name is qualified.
Q_DECLARE_METATYPE(corvella::NoteCardInputs)

namespace {

// A plain typed note: simple, no audio, no source, nothing running.
NoteFields plainFields()
{
    // Fields not set here keep their defaults: no mode, status, style, summary or audio. Rows that
    // expect "Simple" or no second pill depend on that, so adding a field here can change many of
    // them.
    NoteFields fields;
    fields.id = QStringLiteral("n1");
    fields.title = QStringLiteral("Plan");
    fields.originalText = QStringLiteral("We talked.");
    fields.createdAt = Timestamp::fromDateTime(QDateTime(QDate(2024, 6, 3), QTime(9, 5), Qt::LocalTime));
    return fields;
}

// The two callbacks cover the two halves of a card's input: stored fields first, then live state.
// An empty function skips its step, so with({}) gives the plain note.
NoteCardInputs with(std::function<void(NoteFields &)> change, std::function<void(NoteCardInputs &)> live = {})
{
    NoteFields fields = plainFields();
    if (change)
        change(fields);
    // The fields are moved into the Note here, so changes to them must come before this line, and
    // live state can be set only after it.
    NoteCardInputs inputs{Note(std::move(fields))};
    if (live)
        live(inputs);
    return inputs;
}

// The "awaiting" status makes the note a voice memo. The 42 seconds reappear as the expected
// duration in the audioFlags rows that have no local entry.
void voiceMemo(NoteFields &f)
{
    f.transcriptionStatus = QStringLiteral("awaiting");
    f.audioDurationSeconds = 42;
}

// Returns a setter to be run later by with(), or directly by another lambda. It captures by value
// because the argument is gone by the time the setter runs.
std::function<void(NoteCardInputs &)> saving(std::optional<double> progress)
{
    return [progress](NoteCardInputs &in) { in.save = NoteCardSaveState{NoteCardSaveStep::uploading, progress}; };
}

// Left out, the progress stays empty, which is distinct from zero: the pill then has no
// percentage.
std::function<void(NoteCardInputs &)> transcribe(VoiceMemoTranscribeStep step, std::optional<double> progress = {})
{
    return [step, progress](NoteCardInputs &in) { in.transcribe = {step, progress}; };
}

// The duration matters only to the audio flags; rows about pills and jobs use the default of 30.
std::function<void(NoteCardInputs &)> local(const QString &status, double duration = 30)
{
    return [status, duration](NoteCardInputs &in) { in.localEntry = NoteLocalAudio{duration, status}; };
}

std::function<void(NoteCardInputs &)> todos(int done, int total)
{
    return [done, total](NoteCardInputs &in) { in.todo = {done, total}; };
}

// Ids run from "0" upwards so that the items stay distinct although their texts are the same. The
// optional comes straight from the parser, so a row gets action items only if this JSON is
// accepted.
std::optional<OverviewExtraction> actionItems(int count)
{
    QJsonArray items;
    for (int i = 0; i < count; ++i)
        items.append(QJsonObject{{QStringLiteral("id"), QString::number(i)}, {QStringLiteral("text"), QStringLiteral("Call Ann")}});
    return OverviewExtraction::fromJson(QJsonObject{{QStringLiteral("actionItems"), items}});
}

// Naming the language keeps the expected English texts independent of the system's locale.
const AppLocalizations &en()
{
    return lookupAppLocalizations(QStringLiteral("en"));
}

} // namespace

// The pill functions take flags that noteCardFlags works out from the same inputs, so those tests
// cover both steps together. Pairing inputs with flags from another note would test a state that a
// card cannot have.
class TestNoteCardState : public QObject
{
    Q_OBJECT

private slots:
    void statusPill_data()
    {
        QTest::addColumn<NoteCardInputs>("inputs");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tone");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("pulsing");

        // Tones travel as int because only NoteCardInputs is registered as a metatype here.
        const int teal = int(NotePillTone::teal), slate = int(NotePillTone::slate), red = int(NotePillTone::red);
        // 0.425 is 42.5 percent and must show as 43; cutting off the fraction would give 42.
        QTest::newRow("saving with progress rounds to a whole percent")
            << with(voiceMemo, saving(0.425)) << "Saving… 43%" << teal << "" << true;
        QTest::newRow("saving without progress") << with(voiceMemo, saving({})) << "Saving…" << teal << "" << true;
        // The step after uploading shares the wording, so the user sees one continuous save even
        // though the progress is back at 10%.
        QTest::newRow("cleaning counts as saving")
            << with(voiceMemo, [](NoteCardInputs &in) { in.save = NoteCardSaveState{NoteCardSaveStep::cleaning, 0.1}; })
            << "Saving… 10%" << teal << "" << true;
        // A finished state may linger with full progress. The step decides, not the progress, so
        // the pill returns to what the note is.
        QTest::newRow("a finished save is not saving")
            << with(voiceMemo, [](NoteCardInputs &in) { in.save = NoteCardSaveState{NoteCardSaveStep::done, 1.0}; })
            << "Voice memo" << slate << "microphone" << false;
        QTest::newRow("saving wins over preparing")
            << with(voiceMemo, [](NoteCardInputs &in) {
                   // saving(0.5) only builds the setter; the second pair of parentheses applies
                   // it. Both states are set at once here, which is what puts the precedence to
                   // the test.
                   saving(0.5)(in);
                   transcribe(VoiceMemoTranscribeStep::preparing, 0.2)(in);
               })
            << "Saving… 50%" << teal << "" << true;
        QTest::newRow("preparing with progress")
            << with(voiceMemo, transcribe(VoiceMemoTranscribeStep::preparing, 0.07)) << "Preparing… 7%" << teal << "" << true;
        QTest::newRow("preparing without progress")
            << with(voiceMemo, transcribe(VoiceMemoTranscribeStep::preparing)) << "Preparing…" << teal << "" << true;
        // The local entry alone would give "Transcribing…", as a later row shows, so this text
        // proves that the live step is looked at first.
        QTest::newRow("preparing wins over a processing local entry")
            << with(voiceMemo, [](NoteCardInputs &in) {
                   local(QStringLiteral("processing"))(in);
                   transcribe(VoiceMemoTranscribeStep::preparing)(in);
               })
            << "Preparing…" << teal << "" << true;
        QTest::newRow("transcribing step") << with(voiceMemo, transcribe(VoiceMemoTranscribeStep::transcribing))
                                           << "Transcribing…" << teal << "" << true;
        // Refining has no wording of its own and reads as part of the transcription.
        QTest::newRow("refining step") << with(voiceMemo, transcribe(VoiceMemoTranscribeStep::refining))
                                       << "Transcribing…" << teal << "" << true;
        // The device's entry is enough for a busy pill, even with no live transcription step. The
        // orphanJob rows start from this same state.
        QTest::newRow("local entry processing") << with(voiceMemo, local(QStringLiteral("processing")))
                                                << "Transcribing…" << teal << "" << true;
        QTest::newRow("import processing without a local entry")
            << with([](NoteFields &f) { f.transcriptionStatus = QStringLiteral("processing"); })
            << "Transcribing…" << teal << "" << true;
        // The stored status says "processing", but a local entry exists and is done. The status
        // counts as a running import only when the device has no entry, so the note falls through
        // to "Simple".
        QTest::newRow("import processing with a local entry is not an import")
            << with([](NoteFields &f) { f.transcriptionStatus = QStringLiteral("processing"); }, local(QStringLiteral("done")))
            << "Simple" << slate << "" << false;
        // This and the next two rows reach the same pill from three sources: the live step, the
        // device's entry and the note's stored status. A failure does not pulse, since nothing is
        // running.
        QTest::newRow("transcription error") << with(voiceMemo, transcribe(VoiceMemoTranscribeStep::error))
                                             << "Transcription failed" << red << "error" << false;
        QTest::newRow("local entry failed") << with(voiceMemo, local(QStringLiteral("failed")))
                                            << "Transcription failed" << red << "error" << false;
        QTest::newRow("import failed") << with([](NoteFields &f) { f.transcriptionStatus = QStringLiteral("failed"); })
                                       << "Transcription failed" << red << "error" << false;
        // With nothing running or failed, the "awaiting" status decides. The pills for what a note
        // is come after those for what is happening to it.
        QTest::newRow("voice memo") << with(voiceMemo) << "Voice memo" << slate << "microphone" << false;
        QTest::newRow("sample") << with([](NoteFields &f) { f.sourceType = QStringLiteral("welcome"); })
                                << "Sample" << slate << "light-bulb" << false;
        QTest::newRow("summary mode") << with([](NoteFields &f) { f.transcriptionMode = QStringLiteral("summary"); })
                                      << "Summary" << teal << "sparkle" << false;
        // The mode is unset, so the presence of a summary text decides.
        QTest::newRow("no mode but an overview is summary")
            << with([](NoteFields &f) { f.summary = QStringLiteral("Short"); }) << "Summary" << teal << "sparkle" << false;
        // An explicit mode is not overruled by the summary text; only a missing one is filled in
        // from it.
        QTest::newRow("meeting mode with an overview is not summary")
            << with([](NoteFields &f) {
                   f.transcriptionMode = QStringLiteral("meeting");
                   f.summary = QStringLiteral("Short");
               })
            << "Simple" << slate << "" << false;
        QTest::newRow("otherwise simple") << with({}) << "Simple" << slate << "" << false;
    }

    void statusPill()
    {
        QFETCH(NoteCardInputs, inputs);
        QFETCH(QString, text);
        QFETCH(int, tone);
        QFETCH(QString, icon);
        QFETCH(bool, pulsing);
        // The flags must come from the same inputs as the pill, since they carry the note's state
        // into the precedence checks.
        const NotePill pill = noteStatusPill(en(), inputs, noteCardFlags(inputs));
        QCOMPARE(pill.text, text);
        QCOMPARE(int(pill.tone), tone);
        QCOMPARE(pill.icon, icon);
        QCOMPARE(pill.pulsing, pulsing);
    }

    void statusPillBurmese_data()
    {
        QTest::addColumn<NoteCardInputs>("inputs");
        QTest::addColumn<QString>("text");

        // The Burmese forms with and without a percentage differ in more than the number.
        QTest::newRow("saving with progress") << with(voiceMemo, saving(0.425)) << "သိမ်းနေပါပြီ… 43%";
        QTest::newRow("saving") << with(voiceMemo, saving({})) << "သိမ်းနေပြီ…";
        QTest::newRow("preparing with progress") << with(voiceMemo, transcribe(VoiceMemoTranscribeStep::preparing, 0.5)) << "ပြင်ဆင်နေပြီ… 50%";
        QTest::newRow("preparing") << with(voiceMemo, transcribe(VoiceMemoTranscribeStep::preparing)) << "ပြင်ဆင်နေပါပြီ…";
    }

    void statusPillBurmese()
    {
        QFETCH(NoteCardInputs, inputs);
        QFETCH(QString, text);
        // The inputs and flags match those of the English test and only the language differs, so a
        // failure here alone points to the texts.
        QCOMPARE(noteStatusPill(lookupAppLocalizations(QStringLiteral("my")), inputs, noteCardFlags(inputs)).text, text);
    }

    void secondPill_data()
    {
        QTest::addColumn<NoteCardInputs>("inputs");
        QTest::addColumn<QString>("text"); // empty: no second pill
        QTest::addColumn<int>("tone");
        QTest::addColumn<QString>("icon");

        // The order of the rows follows the precedence: running work hides the pill, then come
        // Transcribe, to-dos, action items, category and style.
        const int teal = int(NotePillTone::teal), slate = int(NotePillTone::slate), green = int(NotePillTone::green);
        QTest::newRow("idle voice memo offers Transcribe") << with(voiceMemo) << "Transcribe" << teal << "sound-wave";
        QTest::newRow("Transcribe wins over to-dos") << with(voiceMemo, todos(1, 2)) << "Transcribe" << teal << "sound-wave";
        // When no pill is expected, the tone 0 and the empty icon are placeholders that secondPill
        // does not compare.
        QTest::newRow("busy shows nothing") << with(voiceMemo, saving(0.4)) << "" << 0 << "";
        // The note has to-dos that would otherwise show as 1/2, so an empty result proves that
        // running work hides them.
        QTest::newRow("busy hides to-dos") << with({}, [](NoteCardInputs &in) {
            transcribe(VoiceMemoTranscribeStep::transcribing)(in);
            todos(1, 2)(in);
        }) << "" << 0 << "";
        // After a failure the memo is neither busy nor offered Transcribe here, so the to-dos come
        // through: one of three done gives 1/3.
        QTest::newRow("failed voice memo shows its to-dos")
            << with(voiceMemo, [](NoteCardInputs &in) {
                   local(QStringLiteral("failed"))(in);
                   todos(1, 3)(in);
               })
            << "1/3" << slate << "checklist";
        // Green and the other icon need every to-do done: 4/4 has them, and 3/4 in the next row
        // does not.
        QTest::newRow("all to-dos done") << with({}, todos(4, 4)) << "4/4" << green << "check-done";
        QTest::newRow("some to-dos done") << with({}, todos(3, 4)) << "3/4" << slate << "checklist";
        // The two action items would show as "2", so 0/1 proves that to-dos take their place even
        // when none is done.
        QTest::newRow("to-dos win over action items")
            << with([](NoteFields &f) { f.extractions = actionItems(2); }, todos(0, 1)) << "0/1" << slate << "checklist";
        // Action items show only their number, as there is no count of finished ones to set
        // against it.
        QTest::newRow("action items") << with([](NoteFields &f) { f.extractions = actionItems(2); }) << "2" << slate << "checklist";
        // The stored "meeting" becomes the label "Meeting" with its own icon, and the style name
        // set beside it loses.
        QTest::newRow("category in summary mode")
            << with([](NoteFields &f) {
                   f.transcriptionMode = QStringLiteral("summary");
                   f.category = QStringLiteral("meeting");
                   f.styleName = QStringLiteral("Bullet points");
               })
            << "Meeting" << slate << "people";
        // Categories are matched by exact case. An unmatched one is not printed raw but ignored,
        // and the style name is used.
        QTest::newRow("capital M category falls through to the style")
            << with([](NoteFields &f) {
                   f.transcriptionMode = QStringLiteral("summary");
                   f.category = QStringLiteral("Meeting");
                   f.styleName = QStringLiteral("Bullet points");
               })
            << "Bullet points" << slate << "magic-wand";
        // The plain note has no style name either, so nothing remains to show once the category is
        // passed over.
        QTest::newRow("category outside summary mode is not shown")
            << with([](NoteFields &f) {
                   f.transcriptionMode = QStringLiteral("simple");
                   f.category = QStringLiteral("lecture");
               })
            << "" << 0 << "";
        QTest::newRow("style label trimmed") << with([](NoteFields &f) { f.styleName = QStringLiteral(" Email "); })
                                             << "Email" << slate << "magic-wand";
        // The name is trimmed before it is compared, so the spaces around it do not let it onto
        // the card.
        QTest::newRow("keep original is never on the card")
            << with([](NoteFields &f) { f.styleName = QStringLiteral("  Keep Original  "); }) << "" << 0 << "";
        QTest::newRow("nothing") << with({}) << "" << 0 << "";
    }

    void secondPill()
    {
        QFETCH(NoteCardInputs, inputs);
        QFETCH(QString, text);
        QFETCH(int, tone);
        QFETCH(QString, icon);
        const auto pill = noteSecondPill(en(), inputs, noteCardFlags(inputs));
        // The empty text stands for "no pill", so presence is checked first. The fields are
        // compared only if there is a pill, as reading an empty optional would be undefined.
        QCOMPARE(pill.has_value(), !text.isEmpty());
        if (pill) {
            QCOMPARE(pill->text, text);
            QCOMPARE(int(pill->tone), tone);
            QCOMPARE(pill->icon, icon);
        }
    }

    void audioFlags_data()
    {
        QTest::addColumn<NoteCardInputs>("inputs");
        QTest::addColumn<double>("duration");
        QTest::addColumn<bool>("hasAudio");
        QTest::addColumn<bool>("localOnly");

        // Any duration above zero counts, so 0.4 must not be rounded down to 0 on the way.
        QTest::newRow("tiny local recording still has audio") << with({}, local(QStringLiteral("none"), 0.4)) << 0.4 << true << true;
        // The note says 99 seconds and the device 12; the device's entry takes precedence when
        // both are known.
        QTest::newRow("local entry's duration wins")
            << with([](NoteFields &f) { f.audioDurationSeconds = 99; }, local(QStringLiteral("done"), 12)) << 12.0 << true << true;
        // The entry's 0 replaces the memo's 42 instead of falling back to it, so the note ends up
        // without audio.
        QTest::newRow("no duration, no audio") << with(voiceMemo, local(QStringLiteral("none"), 0)) << 0.0 << false << false;
        // A length alone does not make audio: this note has no local entry, no storage path and no
        // "awaiting" status.
        QTest::newRow("import with a duration but nowhere to play it")
            << with([](NoteFields &f) { f.audioDurationSeconds = 80; }) << 80.0 << false << false;
        // A storage path makes the same 80 seconds playable, and it also means that the recording
        // exists beyond the device.
        QTest::newRow("uploaded recording is not local only")
            << with([](NoteFields &f) {
                   f.audioDurationSeconds = 80;
                   f.audioStoragePath = QStringLiteral("u/n1.m4a");
               })
            << 80.0 << true << false;
        // The local entry still provides playable audio, but the purge time shows that the
        // recording is no longer waiting to be uploaded.
        QTest::newRow("purged audio is not local only")
            << with([](NoteFields &f) { f.audioPurgedAt = Timestamp::fromDateTime(QDateTime::currentDateTimeUtc()); },
                    local(QStringLiteral("done"), 20))
            << 20.0 << true << false;
        // This row and the next use the same memo; only the running upload differs, and it alone
        // turns the mark off.
        QTest::newRow("no local-only mark while saving") << with(voiceMemo, saving(0.425)) << 42.0 << true << false;
        QTest::newRow("voice memo not yet uploaded") << with(voiceMemo) << 42.0 << true << true;
    }

    void audioFlags()
    {
        QFETCH(NoteCardInputs, inputs);
        QFETCH(double, duration);
        QFETCH(bool, hasAudio);
        QFETCH(bool, localOnly);
        const NoteCardFlags flags = noteCardFlags(inputs);
        // QCOMPARE allows a small relative error on doubles, but that margin vanishes at zero, so
        // the "no audio" row needs exactly 0.0.
        QCOMPARE(flags.duration, duration);
        QCOMPARE(flags.hasAudio, hasAudio);
        QCOMPARE(flags.localOnly, localOnly);
    }

    void preview_data()
    {
        QTest::addColumn<NoteCardInputs>("inputs");
        QTest::addColumn<QString>("preview");

        QTest::newRow("summary first, without Markdown")
            << with([](NoteFields &f) {
                   f.summary = QStringLiteral("**Decided** to ship");
                   f.refinedText = QStringLiteral("Refined");
               })
            << "Decided to ship";
        // A summary of spaces counts as missing; otherwise the card would show an empty preview
        // although there is text to show.
        QTest::newRow("blank summary falls back to the rewritten text")
            << with([](NoteFields &f) {
                   f.summary = QStringLiteral("   ");
                   f.refinedText = QStringLiteral("# Rewritten");
               })
            << "Rewritten";
        // The rewritten text is unset here, so the transcript is the last resort. It loses its
        // Markdown marks like the other sources.
        QTest::newRow("then the transcript")
            << with([](NoteFields &f) {
                   f.summary = QStringLiteral("  ");
                   f.originalText = QStringLiteral("_heard_ words");
               })
            << "heard words";
        QTest::newRow("all empty") << with([](NoteFields &f) { f.originalText.clear(); }) << "";
    }

    void preview()
    {
        QFETCH(NoteCardInputs, inputs);
        QFETCH(QString, preview);
        // Only the note is passed on, so live state cannot affect the preview.
        QCOMPARE(notePreviewText(inputs.note), preview);
    }

    void orphanJob_data()
    {
        QTest::addColumn<NoteCardInputs>("inputs");
        QTest::addColumn<bool>("attach");

        // The live step keeps its default while the device's entry still says "processing": a job
        // is under way that nothing follows, so the card asks to attach.
        QTest::newRow("idle while the device says processing") << with(voiceMemo, local(QStringLiteral("processing"))) << true;
        // Attaching again while a transcription step is already active would follow the same job
        // twice.
        QTest::newRow("already following the job")
            << with(voiceMemo, [](NoteCardInputs &in) {
                   local(QStringLiteral("processing"))(in);
                   transcribe(VoiceMemoTranscribeStep::transcribing)(in);
               })
            << false;
        QTest::newRow("local entry done") << with(voiceMemo, local(QStringLiteral("done"))) << false;
        // The note's own status is not enough, although the status pill shows "Transcribing…" for
        // this same note. The request depends on the device's entry.
        QTest::newRow("no local entry") << with([](NoteFields &f) { f.transcriptionStatus = QStringLiteral("processing"); }) << false;
    }

    void orphanJob()
    {
        QFETCH(NoteCardInputs, inputs);
        QFETCH(bool, attach);
        QCOMPARE(shouldAttachOrphanJob(inputs), attach);
    }
};

// The guiless main starts a QCoreApplication without a window system, which suffices because the
// decisions are plain functions. The .moc include below is needed since the Q_OBJECT class is
// defined in a source file.
QTEST_GUILESS_MAIN(TestNoteCardState)
#include "tst_note_card_state.moc"
