/*
 * Checks how onboarding answers, kept as optional texts, are read from the keychain and turned
 * into what later steps need. The same object yields the decoded use cases, the profile columns to
 * write, the properties of the backend and client events, and a log line. Most tests fill the
 * fields directly, and one goes through the asynchronous read to see what a failing keychain item
 * leaves behind.
 */
#include "domain/profile/setup/onboarding_answers.h"

#include "keychain/in_memory_keychain_store.h"

#include "await_task.h"
#include "optional_value_metatypes.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>

using namespace corvella;
using namespace corvella::test;

// What onboarding left on this computer, as the first-run setup reads and writes it.
class TestOnboardingAnswers : public QObject
{
    Q_OBJECT

private slots:
    void useCasesAreDecoded_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("a JSON list") << R"(["meetings","lectures"])" << QStringList{"meetings", "lectures"};
        QTest::newRow("other items of a list are left out") << R"(["meetings",3,null])" << QStringList{"meetings"};
        // Text that is not JSON counts as one use case. Text that is valid JSON but no list gives
        // none, so 42 below yields an empty list and not a use case named 42.
        QTest::newRow("a bare word") << "meetings" << QStringList{"meetings"};
        QTest::newRow("a JSON object") << R"({"a":1})" << QStringList();
        QTest::newRow("a JSON text") << R"("meetings")" << QStringList();
        QTest::newRow("a JSON number") << "42" << QStringList();
        QTest::newRow("empty") << "" << QStringList();
    }

    void useCasesAreDecoded()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, expected);
        OnboardingAnswers answers;
        answers.useCase = item;
        QCOMPARE(answers.useCases(), expected);
    }

    void theSetupWritesOnlyWhatWasAnswered()
    {
        OnboardingAnswers answers;
        answers.appLocale = QStringLiteral("my");
        answers.acquisitionSource = QStringLiteral("friend");
        // The language is set but empty, which differs from unset, and the check below shows that
        // it still writes no column.
        answers.language = QString();
        Profile fresh;
        const QJsonObject columns = answers.setupColumns(fresh);
        QCOMPARE(columns.value("onboarding_completed").toBool(), true);
        QCOMPARE(columns.value("ui_locale").toString(), QStringLiteral("my"));
        QCOMPARE(columns.value("acquisition_source").toString(), QStringLiteral("friend"));
        QVERIFY(!columns.contains("default_language"));
        QVERIFY(!columns.contains("use_cases"));

        // A source already in the profile wins: with "search" stored, the answer "friend" is not
        // written over it.
        Profile answered;
        answered.acquisitionSource = QStringLiteral("search");
        QVERIFY(!answers.setupColumns(answered).contains("acquisition_source"));
    }

    void theDurationIsWholeSeconds_data()
    {
        QTest::addColumn<QString>("started");
        QTest::addColumn<QString>("completed");
        QTest::addColumn<std::optional<qint64>>("seconds");
        QTest::addColumn<bool>("unreadable");
        // The span is 90.9 seconds and the fraction is cut, which gives 90.
        QTest::newRow("cut down") << "2026-03-01T10:00:00.000Z" << "2026-03-01T10:01:30.900Z" << std::optional<qint64>(90) << false;
        // The end lies 1.5 seconds before the start. Cutting towards zero gives -1, where rounding
        // down would give -2, and the negative result is passed on as it is.
        QTest::newRow("cut towards zero backwards") << "2026-03-01T10:00:01.500Z" << "2026-03-01T10:00:00.000Z"
                                                    << std::optional<qint64>(-1) << false;
        // A missing time and an unreadable one both leave no duration, but only the unreadable one
        // sets the flag.
        QTest::newRow("one missing") << "2026-03-01T10:00:00Z" << "" << std::optional<qint64>() << false;
        QTest::newRow("one unreadable") << "yesterday" << "2026-03-01T10:00:00Z" << std::optional<qint64>() << true;
    }

    void theDurationIsWholeSeconds()
    {
        QFETCH(QString, started);
        QFETCH(QString, completed);
        QFETCH(std::optional<qint64>, seconds);
        QFETCH(bool, unreadable);
        OnboardingAnswers answers;
        answers.startedAt = started;
        // An empty cell in the table stands for a missing time, so the field stays unset and does
        // not receive an empty text.
        if (!completed.isEmpty())
            answers.completedAt = completed;
        QCOMPARE(answers.durationSeconds(), seconds);
        QCOMPARE(answers.hasUnreadableTimes(), unreadable);
        // Without a duration the event leaves the key out altogether.
        QCOMPARE(answers.backendEventProperties().contains("duration_seconds"), seconds.has_value());
    }

    void theEventsCarryTheAnswers()
    {
        OnboardingAnswers answers;
        answers.useCase = QStringLiteral(R"(["meetings"])");
        // NONE is an answer like any other and is sent as it stands, while the empty source on the
        // next line is left out.
        answers.language = QStringLiteral("NONE");
        answers.acquisitionSource = QString();
        const QVariantMap backend = answers.backendEventProperties();
        QCOMPARE(backend.value("use_cases").toStringList(), QStringList{"meetings"});
        QCOMPARE(backend.value("language").toString(), QStringLiteral("NONE"));
        QVERIFY(!backend.contains("acquisition_source"));
        QVERIFY(!backend.contains("started_at"));
        // The whole map is compared, so the client event may carry the number of use cases and
        // nothing else, neither the choices nor the language.
        QCOMPARE(answers.clientEventProperties(), QVariantMap({{"use_case_count", 1}}));
        QCOMPARE(OnboardingAnswers().clientEventProperties(), QVariantMap({{"use_case_count", 0}}));
    }

    void aFailedReadKeepsWhatCameBefore()
    {
        InMemoryKeychainStore keychain;
        keychain.setItem("onboarding_language", "ORIGINAL");
        keychain.setItem("onboarding_use_case", "meetings");
        keychain.setItem("app_locale", "my");
        // The item has a value, so its absence from the result comes from the failed read and not
        // from an empty keychain.
        keychain.failKey("onboarding_use_case", "locked");
        const OnboardingAnswers answers = awaitTask(OnboardingAnswers::read(keychain));
        QCOMPARE(answers.language, std::optional<QString>("ORIGINAL"));
        QVERIFY(!answers.useCase);
        // The locale is stored and readable but comes after the failing item, so it is never
        // reached. Reading stops at the first failure, keeps the language read before it and does
        // not throw, which makes the order of the reads matter.
        QVERIFY(!answers.appLocale);
    }

    void theLogLineNamesEveryItem()
    {
        OnboardingAnswers answers;
        answers.useCase = QStringLiteral("meetings");
        answers.startedAt = QStringLiteral("2026-03-01T10:00:00Z");
        // Unset items are printed as null so the line keeps its shape, and the use cases appear in
        // decoded form, which is why the bare word shows up inside brackets.
        QCOMPARE(answers.logLine(), QStringLiteral("use_cases=[meetings], language=null, started=2026-03-01T10:00:00Z, "
                                                   "completed=null, skipped=null"));
    }
};

QTEST_GUILESS_MAIN(TestOnboardingAnswers)
#include "tst_onboarding_answers.moc"
