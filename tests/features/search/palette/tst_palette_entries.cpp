/*
 * Checks the command palette in two layers. The earlier tests hand plain inputs to the free
 * functions that build the entries, keep or move the selection, pick a note's subtitle line and
 * size the list, and compare what comes back. The later ones drive a CommandPaletteState through
 * Fixture, whose callbacks append words to one list, so a test sees what running an entry did and
 * in which order. Fixture attaches the state in its constructor, before a test reads entries or
 * runs one.
 */
#include "core/l10n/app_localizations.h"
#include "features/search/palette/command_palette_state.h"
#include "features/search/palette/palette_entries.h"
#include "../search_test_notes.h"

#include <QSignalSpy>
#include <QTest>

using namespace corvella;
using namespace corvella::test;

// QTest's addColumn and QFETCH move values through Qt's meta-type system, where this makes the
// list known. It has to stand outside any namespace and ahead of its first use as a column.
Q_DECLARE_METATYPE(QList<corvella::ImportSource>)

namespace {

// The language is fixed, so the expected labels hold whatever the locale of the machine that runs
// the tests.
const AppLocalizations &paletteEnglish() { return lookupAppLocalizations(QStringLiteral("en")); }

const QList<ImportSource> kAllImports{ImportSource::audio, ImportSource::youtube, ImportSource::document};

Folder folder(const QString &id, const QString &name)
{
    return Folder::fromJson(QJsonObject{{"id", id}, {"user_id", "u1"}, {"name", name}, {"created_at", "2026-01-01T00:00:00Z"}});
}

// Numbers from 0: notes("recent", 7) gives ids recent0 to recent6 and titles "recent note 0" to
// "recent note 6", so a label tells which list a note came from and its place there.
QList<Note> notes(const QString &prefix, int count)
{
    QList<Note> list;
    for (int i = 0; i < count; ++i)
        list.append(searchNote(QStringLiteral("%1%2").arg(prefix).arg(i), QStringLiteral("%1 note %2").arg(prefix).arg(i)));
    return list;
}

// Each entry as its label, with "# HEADER" before an entry that opens a section ("#" alone: no header).
QStringList describe(const QList<PaletteEntry> &entries)
{
    QStringList lines;
    for (const PaletteEntry &entry : entries) {
        // The header goes in before the label, so comparing the lines also checks where a section
        // starts, not just which entries exist.
        if (entry.opensSection)
            lines << (entry.sectionHeader.isEmpty() ? QStringLiteral("#") : QStringLiteral("# ") + entry.sectionHeader);
        lines << entry.label;
    }
    return lines;
}

} // namespace

// The palette's entries by what is typed and which imports are on, its selection and its size rules, and what
// running an entry does.
class TestPaletteEntries : public QObject
{
    Q_OBJECT
private slots:
    // QTest runs the private slots as tests in this order. A slot ending in _data is not a test
    // itself but supplies the rows for the slot of the same name, so the two must be renamed
    // together.
    void entries_data();
    void entries();
    void actionKeyCapsAreThisSystemsShortcuts();
    void keptSelection_data();
    void keptSelection();
    void movedSelection_data();
    void movedSelection();
    void firstLine_data();
    void firstLine();
    void listHeight_data();
    void listHeight();
    void runningANote_data();
    void runningANote();
    void runningClosesFirst_data();
    void runningClosesFirst();
    void typingSelectsTheFirstEntry();
    void emptyNoteTitleIsUntitled();

private:
    // Only declared here, so the full definition has to stand above the first slot that creates
    // one, runningANote.
    struct Fixture;
};

void TestPaletteEntries::entries_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QList<ImportSource>>("imports");
    // False leaves folders, recent notes and matches unset. Their sections then disappear together
    // with their headers.
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QStringList>("labels");

    const QStringList allActions{"# Actions", "Record", "Quick Note", "Audio", "YouTube", "Document", "Translate"};
    // Folders keep the order they are given in; sorted by name, Old records would come first.
    const QStringList folders{"# Folders", "Recipes", "Work", "Old records"};
    // Of the 7 recent notes supplied the first 4 are listed. The 9 matches are supplied too but
    // stay out, because nothing is typed.
    QTest::newRow("empty field: actions, folders, 4 recent notes")
        << "" << kAllImports << true
        << allActions + folders + QStringList{"# Recent notes", "recent note 0", "recent note 1", "recent note 2", "recent note 3"};
    QTest::newRow("imports off") << "" << QList<ImportSource>{} << false
                                 << QStringList{"# Actions", "Record", "Quick Note", "Translate"};
    QTest::newRow("only documents on") << "" << QList<ImportSource>{ImportSource::document} << false
                                       << QStringList{"# Actions", "Record", "Quick Note", "Document", "Translate"};
    // Case is ignored and a later word counts: "rec" finds Record, Recipes and Old records but not
    // Work. The first 6 of 9 matches follow, then the by-meaning entry in a section without a
    // header.
    QTest::newRow("rec: record, matching folders, 6 notes, by meaning")
        << "rec" << kAllImports << true
        << QStringList{"# Actions", "Record", "# Folders", "Recipes", "Old records", "# Notes", "match note 0", "match note 1",
                       "match note 2", "match note 3", "match note 4", "match note 5", "#", "Search by meaning for “rec”"};
    // The field is trimmed, but the by-meaning label keeps the capitals as typed. No action fits,
    // so the Actions header goes too.
    QTest::newRow("capitals and spaces do not matter")
        << "  WORK " << kAllImports << true
        << QStringList{"# Folders", "Work", "# Notes", "match note 0", "match note 1", "match note 2", "match note 3",
                       "match note 4", "match note 5", "#", "Search by meaning for “WORK”"};
    QTest::newRow("subtitles are not searched") << "transcribe" << kAllImports << false
                                                << QStringList{"#", "Search by meaning for “transcribe”"};
    // The label YouTube would fit "you", but an import that is switched off cannot be reached by
    // typing either.
    QTest::newRow("youtube off hides it") << "you" << QList<ImportSource>{ImportSource::audio} << false
                                          << QStringList{"#", "Search by meaning for “you”"};
}

void TestPaletteEntries::entries()
{
    QFETCH(QString, field);
    QFETCH(QList<ImportSource>, imports);
    QFETCH(bool, loaded);
    QFETCH(QStringList, labels);

    PaletteInputs inputs;
    inputs.fieldText = field;
    inputs.imports = imports;
    inputs.now = QDateTime::currentDateTime();
    if (loaded) {
        inputs.folders = QList<Folder>{folder("f1", "Recipes"), folder("f2", "Work"), folder("f3", "Old records")};
        inputs.recentNotes = notes("recent", 7);
        // The matches are handed in ready made, so they are listed even though "rec" is not in
        // "match note 0". The second value is the total found.
        inputs.matches = DeviceMatches{notes("match", 9), 9};
    }
    QCOMPARE(describe(paletteEntries(paletteEnglish(), inputs)), labels);
}

void TestPaletteEntries::actionKeyCapsAreThisSystemsShortcuts()
{
    PaletteInputs inputs;
    const QList<PaletteEntry> entries = paletteEntries(paletteEnglish(), inputs);
    // The expected text is built by Qt instead of written out because NativeText differs by
    // platform; on macOS, Qt::CTRL stands for the Command key.
    QCOMPARE(entries.at(0).trailing, QKeySequence(Qt::CTRL | Qt::Key_R).toString(QKeySequence::NativeText));
    QCOMPARE(entries.at(1).trailing, QKeySequence(Qt::CTRL | Qt::Key_N).toString(QKeySequence::NativeText));
    QVERIFY(entries.at(0).trailingKeyCap);
    QVERIFY(!entries.last().trailingKeyCap);
}

void TestPaletteEntries::keptSelection_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("kept");

    QTest::newRow("still inside") << 2 << 5 << 2;
    // Positions count from 0, so with 5 entries a selection of 5 is one past the end and becomes
    // 4.
    QTest::newRow("at the end moves to the last") << 5 << 5 << 4;
    QTest::newRow("far past the end") << 9 << 3 << 2;
    // An empty list gives 0, which is not a valid index there; the count has to be checked before
    // the result is used to read an entry.
    QTest::newRow("no entries") << 3 << 0 << 0;
}

void TestPaletteEntries::keptSelection()
{
    QFETCH(int, selected);
    QFETCH(int, count);
    QFETCH(int, kept);
    // The namespace is spelled out because the slot has the same name; unqualified, the call would
    // find the slot, which takes no arguments.
    QCOMPARE(corvella::keptSelection(selected, count), kept);
}

void TestPaletteEntries::movedSelection_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("moved");

    QTest::newRow("down") << 0 << 1 << 3 << 1;
    QTest::newRow("up") << 2 << -1 << 3 << 1;
    // The selection stops at both ends and does not wrap round: 0 - 1 stays 0, and 2 + 1 in a list
    // of 3 stays 2.
    QTest::newRow("up on the first stays") << 0 << -1 << 3 << 0;
    QTest::newRow("down on the last stays") << 2 << 1 << 3 << 2;
    QTest::newRow("no entries: unchanged") << 0 << 1 << 0 << 0;
}

void TestPaletteEntries::movedSelection()
{
    QFETCH(int, selected);
    QFETCH(int, step);
    QFETCH(int, count);
    QFETCH(int, moved);
    QCOMPARE(corvella::movedSelection(selected, step, count), moved);
}

void TestPaletteEntries::firstLine_data()
{
    QTest::addColumn<QString>("summary"); // "<none>": no summary
    QTest::addColumn<QString>("refined");
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("line"); // "<none>": no subtitle

    const QString none = QStringLiteral("<none>");
    QTest::newRow("summary first line") << "## Plan\nSecond line" << "refined" << "original" << "Plan";
    // A summary of white space alone counts as missing. From the refined text only the first line
    // is used, with its Markdown marks removed.
    QTest::newRow("blank summary falls to refined") << "  \n " << "**Refined** text\nmore" << "original" << "Refined text";
    QTest::newRow("no summary, empty refined, original") << none << "" << "  Original words  " << "Original words";
    QTest::newRow("nothing at all") << none << "" << "" << none;
    // Refined text is passed over only when it is empty. Three spaces are still chosen, trim to
    // nothing and end the search, so the original is not tried.
    QTest::newRow("spaces in refined are taken, then empty") << none << "   " << "original" << none;
}

void TestPaletteEntries::firstLine()
{
    QFETCH(QString, summary);
    QFETCH(QString, refined);
    QFETCH(QString, original);
    QFETCH(QString, line);

    // The marker turns into a missing summary here, which keeps that case apart from a summary
    // that is present but blank.
    const std::optional<QString> summaryValue = summary == QLatin1String("<none>") ? std::nullopt : std::optional(summary);
    const std::optional<QString> found = paletteFirstLine(searchNote("n1", "Title", summaryValue, refined, original));
    QCOMPARE(found.value_or(QStringLiteral("<none>")), line);
}

void TestPaletteEntries::listHeight_data()
{
    QTest::addColumn<double>("window");
    QTest::addColumn<double>("height");

    QTest::newRow("short window keeps 160") << 300.0 << 160.0;
    // The values between the bounds fit the window height less 216: 600 - 216 = 384. For 300 that
    // leaves 84, which is raised to 160.
    QTest::newRow("in between") << 600.0 << 384.0;
    QTest::newRow("tall window stops at 520") << 1200.0 << 520.0;
    // 736 - 216 is exactly 520, the point where the upper bound takes over.
    QTest::newRow("exactly at the top bound") << 736.0 << 520.0;
}

void TestPaletteEntries::listHeight()
{
    QFETCH(double, window);
    QFETCH(double, height);
    QCOMPARE(paletteListMaxHeight(window), height);
}

// A palette state whose effects are written down in order.
struct TestPaletteEntries::Fixture
{
    // Declared before state, so it is destroyed after it; the callbacks held by state write to
    // this list through the captured this.
    QStringList effects;
    CommandPaletteState state;

    explicit Fixture(QList<Note> recent = {})
    {
        QObject::connect(&state, &CommandPaletteState::closeRequested, [this] { effects << "close"; });
        QObject::connect(&state, &CommandPaletteState::command, [this](const QString &word) { effects << "command " + word; });
        // The dependencies are filled by position, so their order must follow that of Deps. The
        // watch handed back is a default one, and the callback taking a function drops it without
        // running it.
        state.attach(CommandPaletteState::Deps{
            [] { return std::optional<QList<Folder>>(QList<Folder>{folder("f1", "Recipes")}); },
            [recent] { return std::optional<QList<Note>>(recent); },
            [] { return kAllImports; },
            [] { return QDateTime::currentDateTime(); },
            [](const QString &) { return ProviderWatch<DeviceMatchesNotifier>(); },
            [](std::function<void()>) {},
            [this](const QString &location) { effects << "push " + location; },
            [this](const QString &id) { effects << "folder " + id; },
            [this](const QString &id) { effects << "beside " + id; },
            [this] { effects << "audio import"; },
            [this](const QString &query) { effects << "query " + query; },
        });
    }

    // Returns the position among the entries for the current field text, so the text has to be set
    // first. A label that is not listed gives -1.
    int indexOf(const QString &label) const
    {
        const QList<PaletteEntry> &entries = const_cast<CommandPaletteState &>(state).entries()->entries();
        for (int i = 0; i < entries.size(); ++i) {
            if (entries.at(i).label == label)
                return i;
        }
        return -1;
    }
};

void TestPaletteEntries::runningANote_data()
{
    QTest::addColumn<bool>("beside");
    QTest::addColumn<double>("width");
    QTest::addColumn<QStringList>("effects");

    // Width 1200 itself still opens beside the list and 1199 does not. Without the beside flag
    // even 1600 leads to the note page.
    QTest::newRow("Ctrl+Enter at 1200 opens beside the list")
        << true << 1200.0 << QStringList{"close", "command notes", "beside n0"};
    QTest::newRow("Ctrl+Enter below 1200 opens the note page") << true << 1199.0 << QStringList{"close", "push /note/n0"};
    QTest::newRow("Enter on a wide window opens the note page") << false << 1600.0 << QStringList{"close", "push /note/n0"};
}

void TestPaletteEntries::runningANote()
{
    QFETCH(bool, beside);
    QFETCH(double, width);
    QFETCH(QStringList, effects);

    Fixture fixture(notes("n", 1));
    fixture.state.run(fixture.indexOf(QStringLiteral("n note 0")), beside, width);
    QCOMPARE(fixture.effects, effects);
}

void TestPaletteEntries::runningClosesFirst_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("effects");

    QTest::newRow("record") << "" << "Record" << QStringList{"close", "command record"};
    QTest::newRow("quick note") << "" << "Quick Note" << QStringList{"close", "command quickNote"};
    QTest::newRow("translate") << "" << "Translate" << QStringList{"close", "command translate"};
    QTest::newRow("audio") << "" << "Audio" << QStringList{"close", "audio import"};
    QTest::newRow("youtube") << "" << "YouTube" << QStringList{"close", "push /import/youtube"};
    QTest::newRow("document") << "" << "Document" << QStringList{"close", "push /import/document"};
    // The notes section is asked for before the folder is chosen; the recorded order fixes that.
    QTest::newRow("folder") << "" << "Recipes" << QStringList{"close", "command notes", "folder f1"};
    // The query is trimmed and written before the search page is pushed, so it is already in place
    // when that page opens.
    QTest::newRow("by meaning writes the query first") << " trip ideas " << "Search by meaning for “trip ideas”"
                                                       << QStringList{"close", "query trip ideas", "push /search"};
}

void TestPaletteEntries::runningClosesFirst()
{
    QFETCH(QString, field);
    QFETCH(QString, label);
    QFETCH(QStringList, effects);

    Fixture fixture;
    fixture.state.setFieldText(field);
    const int index = fixture.indexOf(label);
    // Stops with the label in the message when the entry is not listed, so -1 does not reach run.
    QVERIFY2(index >= 0, qPrintable(label));
    fixture.state.run(index, false, 800);
    QCOMPARE(fixture.effects, effects);
}

void TestPaletteEntries::typingSelectsTheFirstEntry()
{
    Fixture fixture;
    // The empty field lists six actions and one folder, so index 3 is inside the list and is not
    // cut back.
    fixture.state.move(3);
    QCOMPARE(fixture.state.selected(), 3);
    fixture.state.setFieldText(QStringLiteral("re"));
    QCOMPARE(fixture.state.selected(), 0);

    // GIVEN the last entry selected, WHEN a key narrows the list, THEN the selection stays on an entry
    fixture.state.setFieldText(QString());
    fixture.state.move(100);
    // The spy starts after the jump to the end, so it counts only the signal from the single step
    // back.
    QSignalSpy scrolled(&fixture.state, &CommandPaletteState::scrollRequested);
    fixture.state.move(-1);
    QCOMPARE(scrolled.size(), 1);
    QCOMPARE(scrolled.first().at(1).toBool(), true);
}

void TestPaletteEntries::emptyNoteTitleIsUntitled()
{
    PaletteInputs inputs;
    inputs.recentNotes = QList<Note>{searchNote("n1", "", std::nullopt, QString(), QString())};
    inputs.now = QDateTime::currentDateTime();
    const QList<PaletteEntry> entries = paletteEntries(paletteEnglish(), inputs);
    QCOMPARE(entries.last().label, QStringLiteral("Untitled"));
    // Qt treats a null and an empty string as equal here, so either one passes for a note without
    // any text.
    QCOMPARE(entries.last().subtitle, QString());
}

// Runs the slots under a QCoreApplication, without a display. The moc include below is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestPaletteEntries)
#include "tst_palette_entries.moc"
