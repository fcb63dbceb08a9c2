// The pure decisions of first run: whether the keep-recordings prompt asks, the what's-new rows for what can
// be tried, the survey's labels and the app languages' own names.
#include "features/onboarding/onboarding_options.h"
#include "domain/settings/first_run/retention_prompt_decision.h"
#include "features/onboarding/whats_new.h"
#include "optional_value_metatypes.h"

#include <QTest>

using namespace corvella;
using namespace std::chrono;

// Runs mostly table-driven checks over the first-run functions, which turn plain values into plain
// values, so no keychain, backend or window is set up. For a slot with a matching _data slot, Qt
// Test fills the table first and then calls the test once per row, where QFETCH reads the columns
// by name and type. The column types must be known to Qt's meta-type system, which is why the enum
// and the optionals are declared here. The two slots without a table run once and compare results
// directly.
Q_DECLARE_METATYPE(corvella::RetentionPromptDecision)
Q_DECLARE_METATYPE(std::optional<corvella::UtcMicroseconds>)
Q_DECLARE_METATYPE(std::optional<bool>)

class TestOnboardingDecisions : public QObject
{
    Q_OBJECT
private slots:
    void retention_data();
    void retention();
    void whatsNewRows_data();
    void whatsNewRows();
    void whatsNewChoiceNames();
    void labelsOfUnknownIds();
    void nativeNames_data();
    void nativeNames();
};

void TestOnboardingDecisions::retention_data()
{
    QTest::addColumn<std::optional<UtcMicroseconds>>("createdAt");
    QTest::addColumn<std::optional<int>>("retentionDays");
    QTest::addColumn<std::optional<bool>>("recordedNote");
    QTest::addColumn<RetentionPromptDecision>("expected");

    // Midnight UTC at the start of the day, since sys_days counts whole days. The tested function
    // is not given a cut-off, so this date must agree with the one it uses: a shift of even a
    // microsecond breaks one of the first two rows.
    const UtcMicroseconds cutOff = sys_days{year{2026} / September / 8};
    const UtcMicroseconds justBefore = cutOff - microseconds(1);
    using D = RetentionPromptDecision;
    const std::optional<UtcMicroseconds> noTime;
    // The boundary itself belongs to the skipping side: at the cut-off a recorded note no longer
    // matters, while one microsecond less with the same note gives ask.
    QTest::newRow("created exactly at the cut-off") << std::optional(cutOff) << std::optional<int>() << std::optional(true) << D::skipForever;
    QTest::newRow("a microsecond earlier with a recorded note")
        << std::optional(justBefore) << std::optional<int>() << std::optional(true) << D::ask;
    QTest::newRow("a microsecond earlier without a recorded note")
        << std::optional(justBefore) << std::optional<int>() << std::optional(false) << D::notYet;
    // The third input has three states. Empty means the notes are not loaded, which is kept apart
    // from false, although both give notYet.
    QTest::newRow("a microsecond earlier, notes not loaded")
        << std::optional(justBefore) << std::optional<int>() << std::optional<bool>() << D::notYet;
    // A chosen retention outranks the rest: the same time and note without the 30 days give ask.
    QTest::newRow("retention chosen") << std::optional(justBefore) << std::optional(30) << std::optional(true) << D::skipForever;
    QTest::newRow("no data") << noTime << std::optional<int>() << std::optional<bool>() << D::notYet;
    // A missing creation time does not hold the prompt back; the recorded note alone decides.
    QTest::newRow("no creation time with a recorded note") << noTime << std::optional<int>() << std::optional(true) << D::ask;
}

void TestOnboardingDecisions::retention()
{
    QFETCH(std::optional<UtcMicroseconds>, createdAt);
    QFETCH(std::optional<int>, retentionDays);
    QFETCH(std::optional<bool>, recordedNote);
    QFETCH(RetentionPromptDecision, expected);

    QCOMPARE(retentionPromptDecision(createdAt, retentionDays, recordedNote), expected);
}

void TestOnboardingDecisions::whatsNewRows_data()
{
    QTest::addColumn<bool>("meetingSample");
    QTest::addColumn<bool>("lectureSample");
    QTest::addColumn<bool>("connectedApps");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("choices");

    // The meetings and study rows are expected even without samples. An empty string in choices
    // stands for a row that offers nothing to try.
    QTest::newRow("nothing to try") << false << false << false << QStringList{"whats-new-meetings", "whats-new-study"}
                                    << QStringList{"", ""};
    QTest::newRow("samples given") << true << true << false << QStringList{"whats-new-meetings", "whats-new-study"}
                                   << QStringList{"tryMeeting", "tryLecture"};
    // Unlike the samples, which only add a choice to an existing row, connected apps add a third
    // row at the end.
    QTest::newRow("connected apps offered")
        << false << false << true << QStringList{"whats-new-meetings", "whats-new-study", "whats-new-apps"}
        << QStringList{"", "", "tryApps"};
}

void TestOnboardingDecisions::whatsNewRows()
{
    QFETCH(bool, meetingSample);
    QFETCH(bool, lectureSample);
    QFETCH(bool, connectedApps);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, choices);

    WhatsNewOffer offer;
    if (meetingSample)
        offer.sampleMeetingNoteId = QStringLiteral("note-m");
    if (lectureSample)
        offer.sampleLectureNoteId = QStringLiteral("note-l");
    offer.connectedApps = connectedApps;

    const QList<WhatsNewRow> rows = corvella::whatsNewRows(offer);
    QStringList gotKeys;
    QStringList gotChoices;
    // Taken by reference because the divider check compares addresses; a copy would never match
    // rows.last(), and the last row would fail.
    for (const WhatsNewRow &row : rows) {
        gotKeys << row.key;
        // QString() equals the table's "" in Qt's comparison, so a row without a choice still
        // fills its place and both lists stay aligned.
        gotChoices << (row.choice ? whatsNewChoiceName(*row.choice) : QString());
        // Only the last row goes without its divider.
        QCOMPARE(row.divider, &row != &rows.last());
    }
    QCOMPARE(gotKeys, keys);
    QCOMPARE(gotChoices, choices);
}

void TestOnboardingDecisions::whatsNewChoiceNames()
{
    // Each name must lead back to its own choice, so two choices sharing a name would fail. A new
    // enum value has to be added to this list by hand.
    for (WhatsNewChoice choice : {WhatsNewChoice::tryMeeting, WhatsNewChoice::tryLecture, WhatsNewChoice::tryApps, WhatsNewChoice::done})
        QCOMPARE(whatsNewChoiceFromName(whatsNewChoiceName(choice)), std::optional(choice));
    // A sheet dismissed without a button gives no choice.
    QCOMPARE(whatsNewChoiceFromName(QString()), std::nullopt);
}

void TestOnboardingDecisions::labelsOfUnknownIds()
{
    QCOMPARE(useCaseLabel(QStringLiteral("gardening")), useCaseLabel(QStringLiteral("other")));
    QCOMPARE(acquisitionSourceLabel(QStringLiteral("billboard")), acquisitionSourceLabel(QStringLiteral("other")));
    // Guards the fallback checks above, which would also pass if each id gave the same label.
    QVERIFY(useCaseLabel(QStringLiteral("meetings")) != useCaseLabel(QStringLiteral("other")));
}

void TestOnboardingDecisions::nativeNames_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");

    QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("English");
    QTest::newRow("my") << QStringLiteral("my") << QStringLiteral("မြန်မာ");
    QTest::newRow("another language") << QStringLiteral("fr") << QStringLiteral("English");
    QTest::newRow("empty") << QString() << QStringLiteral("English");
}

void TestOnboardingDecisions::nativeNames()
{
    QFETCH(QString, code);
    QFETCH(QString, expected);

    QCOMPARE(appLanguageNativeName(code), expected);
}

QTEST_GUILESS_MAIN(TestOnboardingDecisions)
#include "tst_onboarding_decisions.moc"
