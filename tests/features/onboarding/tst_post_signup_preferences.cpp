// The survey after sign-up: whom it is shown to, the answers while it is open, and what Finish stores.
#include "features/onboarding/post_signup_preferences.h"

#include "await_task.h"
#include "recording_keychain.h"

#include <QJsonArray>
#include <QTest>

#include <stdexcept>

using namespace corvella;

namespace {

const QString kUser = QStringLiteral("user-1");
// The key ends in the user's id, so the flag counts for one user and not for the whole computer.
// It is spelled out rather than built by the code under test, so a changed key format, which would
// orphan flags already stored, fails here.
const QString kAnswered = QStringLiteral("post_signup_prefs_shown_user-1");

// The survey's surroundings: what the gate finds and what it did.
struct Survey
{
    RecordingKeychain keychain;
    std::optional<QString> user = kUser;
    // An empty optional means the profile could not be loaded, while a default profile means it
    // loaded without answers. With the other defaults this describes a user for whom the survey is
    // due.
    std::optional<OnboardingProfile> profile = OnboardingProfile{};
    bool interruptible = true;
    int shown = 0;
    QList<int> profileWaits;
    QList<int> sleeps;

    // The callbacks capture this and read the fields when they are called, so the Survey must stay
    // alive and in place until the gate's task has ended.
    PostSignupGate gate()
    {
        PostSignupGate g;
        g.keychain = &keychain;
        g.userId = [this] { return user; };
        // Records the requested wait instead of waiting, so the tests can check the time limit
        // without spending it.
        g.loadProfile = [this](int waitMs) -> QCoro::Task<std::optional<OnboardingProfile>> {
            profileWaits << waitMs;
            co_return profile;
        };
        g.sleep = [this](int ms) -> QCoro::Task<void> {
            sleeps << ms;
            co_return;
        };
        g.stillMounted = [] { return true; };
        g.canInterrupt = [this] { return interruptible; };
        g.showSheet = [this]() -> QCoro::Task<void> {
            ++shown;
            co_return;
        };
        return g;
    }
};

// Finish's surroundings: the profile update and tabletop mode, written down.
struct Finish
{
    RecordingKeychain keychain;
    std::optional<OnboardingProfile> profile;
    bool updateFails = false;
    // Holds accepted updates only, because a refused one throws before it is added.
    QList<QJsonObject> updates;
    int reloads = 0;
    int tabletopTurnedOn = 0;

    // Passing std::nullopt gives a save without a signed-in user. The profile is copied when this
    // is called, so a test must set it first; the keychain and the counters are reached through
    // this and must outlive the task.
    PostSignupSave save(std::optional<QString> user = kUser)
    {
        PostSignupSave s;
        s.keychain = &keychain;
        s.userId = std::move(user);
        s.profile = profile;
        s.updateProfile = [this](QString userId, QJsonObject columns) -> QCoro::Task<void> {
            // Thrown inside a coroutine, the exception is kept in the task and reaches the caller
            // at its co_await, the way a failed request would.
            if (updateFails)
                throw std::runtime_error("row update refused");
            // The id is merged into the recorded object so that one entry shows both whose row was
            // meant and what was sent.
            QJsonObject update = columns;
            update.insert(QStringLiteral("id"), userId);
            updates << update;
            co_return;
        };
        s.reloadProfile = [this] { ++reloads; };
        s.turnOnTabletopMode = [this]() -> QCoro::Task<void> {
            ++tabletopTurnedOn;
            co_return;
        };
        return s;
    }
};

} // namespace

class TestPostSignupPreferences : public QObject
{
    Q_OBJECT
private slots:
    void gate_data();
    void gate();
    void useCasesKeepTheOrderChosen_data();
    void useCasesKeepTheOrderChosen();
    void finishNeedsBothAnswers_data();
    void finishNeedsBothAnswers();
    void profileColumns_data();
    void profileColumns();
    void finishStoresTheAnswers();
    void tabletopMode_data();
    void tabletopMode();
    void failedProfileUpdateStillMarksAnswered();
    void withoutAUserNothingIsMarked();
};

void TestPostSignupPreferences::gate_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<bool>("answeredBefore");
    QTest::addColumn<bool>("profileLoads");
    QTest::addColumn<QStringList>("profileUseCases");
    QTest::addColumn<QString>("earlierAnswers");
    QTest::addColumn<bool>("interruptible");
    QTest::addColumn<bool>("failRead");
    QTest::addColumn<bool>("expectShown");
    QTest::addColumn<bool>("expectAnswered");

    const QStringList none;
    // The one row in which the sheet is shown. Each row below changes a single condition from it,
    // so a failing row points at the condition that broke.
    QTest::newRow("due") << true << false << true << none << QString() << true << false << true << false;
    QTest::newRow("signed out") << false << false << true << none << QString() << true << false << false << false;
    QTest::newRow("answered before") << true << true << true << none << QString() << true << false << false << true;
    // A profile that fails to load is not taken as one without answers: nothing is shown, and the
    // flag stays unset so that the question remains open.
    QTest::newRow("profile does not load") << true << false << false << none << QString() << true << false << false << false;
    // The flag is expected although no sheet was shown: on finding answers in the profile, the
    // gate marks the user as answered itself.
    QTest::newRow("profile has use cases")
        << true << false << true << QStringList{QStringLiteral("work")} << QString() << true << false << false << true;
    // Answers left in the keychain count like those in the profile, even while the profile has
    // none, and also set the flag.
    QTest::newRow("answers given on this computer")
        << true << false << true << none << QStringLiteral("[\"health\"]") << true << false << false << true;
    // Being busy only holds the sheet back; the flag stays unset, unlike in the rows where answers
    // were found.
    QTest::newRow("busy after the pause") << true << false << true << none << QString() << false << false << false << false;
    // If the flag cannot be read, the gate stays silent and still returns normally with false.
    QTest::newRow("keychain fails") << true << false << true << none << QString() << true << true << false << false;
}

void TestPostSignupPreferences::gate()
{
    QFETCH(bool, signedIn);
    QFETCH(bool, answeredBefore);
    QFETCH(bool, profileLoads);
    QFETCH(QStringList, profileUseCases);
    QFETCH(QString, earlierAnswers);
    QFETCH(bool, interruptible);
    QFETCH(bool, failRead);
    QFETCH(bool, expectShown);
    QFETCH(bool, expectAnswered);

    Survey s;
    if (!signedIn)
        s.user.reset();
    if (answeredBefore)
        s.keychain.setItem(kAnswered, QStringLiteral("true"));
    // The profile is present by default, so it can be filled directly; the other branch empties it
    // to stand for a failed load.
    if (profileLoads)
        s.profile->useCases = profileUseCases;
    else
        s.profile.reset();
    if (!earlierAnswers.isEmpty())
        s.keychain.setItem(QString::fromLatin1(kOnboardingUseCaseKey), earlierAnswers);
    s.interruptible = interruptible;
    if (failRead)
        s.keychain.failKey(kAnswered, QStringLiteral("locked"));

    QCOMPARE(awaitTask(maybeShowPostSignupPreferences(s.gate())), expectShown);

    QCOMPARE(s.shown, expectShown ? 1 : 0);
    // Lifts the failure set for the last row, so the check below looks at the stored content
    // alone.
    s.keychain.clearFailures();
    QCOMPARE(s.keychain.items().value(kAnswered) == QLatin1String("true"), expectAnswered);
    // Comparing whole lists proves the number of calls as well as the values: one profile load
    // with a limit of 6000 ms and one pause of 2000 ms. Rows without a sheet may stop earlier, so
    // nothing is claimed for them.
    if (expectShown) {
        QCOMPARE(s.profileWaits, QList<int>{6000});
        QCOMPARE(s.sleeps, QList<int>{2000});
    }
}

void TestPostSignupPreferences::useCasesKeepTheOrderChosen_data()
{
    QTest::addColumn<QStringList>("taps");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("in the order tapped") << QStringList{"lectures", "meetings"} << QStringList{"lectures", "meetings"};
    // The list goes from work to work, meetings; the third tap leaves meetings, and the fourth
    // appends work again, giving meetings, work.
    QTest::newRow("removed and added again goes last")
        << QStringList{"work", "meetings", "work", "work"} << QStringList{"meetings", "work"};
    QTest::newRow("tapped twice is not chosen") << QStringList{"health", "health"} << QStringList{};
}

void TestPostSignupPreferences::useCasesKeepTheOrderChosen()
{
    QFETCH(QStringList, taps);
    QFETCH(QStringList, expected);

    PostSignupChoices choices;
    for (const QString &tap : taps)
        choices.toggleUseCase(tap);
    QCOMPARE(choices.useCases(), expected);
}

void TestPostSignupPreferences::finishNeedsBothAnswers_data()
{
    QTest::addColumn<QStringList>("useCases");
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<bool>("expected");

    QTest::newRow("nothing chosen") << QStringList{} << QStringList{} << false;
    QTest::newRow("use case without a source") << QStringList{"work"} << QStringList{} << false;
    QTest::newRow("source without a use case") << QStringList{} << QStringList{"friend"} << false;
    QTest::newRow("both") << QStringList{"work"} << QStringList{"friend"} << true;
    // A source is chosen, not toggled: a second tap on friend keeps it, whereas a second tap on a
    // use case removes it.
    QTest::newRow("the chosen source tapped again stays") << QStringList{"work"} << QStringList{"friend", "friend"} << true;
}

void TestPostSignupPreferences::finishNeedsBothAnswers()
{
    QFETCH(QStringList, useCases);
    QFETCH(QStringList, sources);
    QFETCH(bool, expected);

    PostSignupChoices choices;
    for (const QString &id : useCases)
        choices.toggleUseCase(id);
    for (const QString &id : sources)
        choices.chooseSource(id);
    QCOMPARE(choices.canFinish(), expected);
}

void TestPostSignupPreferences::profileColumns_data()
{
    QTest::addColumn<bool>("profileLoaded");
    QTest::addColumn<QString>("profileSource");
    QTest::addColumn<QStringList>("useCases");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QJsonObject>("expected");

    const QJsonArray meetingsWork{QStringLiteral("meetings"), QStringLiteral("work")};
    QTest::newRow("a new profile takes both")
        << true << QString() << QStringList{"meetings", "work"} << QStringLiteral("tiktok")
        << QJsonObject{{"use_cases", meetingsWork}, {"acquisition_source", "tiktok"}};
    // Only the source is held back; the use cases are sent regardless of what the profile has.
    QTest::newRow("a profile with a source keeps it")
        << true << QStringLiteral("event") << QStringList{"meetings", "work"} << QStringLiteral("tiktok")
        << QJsonObject{{"use_cases", meetingsWork}};
    QTest::newRow("a profile not loaded counts as without a source")
        << false << QString() << QStringList{"meetings", "work"} << QStringLiteral("tiktok")
        << QJsonObject{{"use_cases", meetingsWork}, {"acquisition_source", "tiktok"}};
    // Missing answers leave their columns out instead of sending empty values, so an update could
    // not blank what the row already holds.
    QTest::newRow("no answers, no columns") << true << QString() << QStringList{} << QString() << QJsonObject{};
}

void TestPostSignupPreferences::profileColumns()
{
    QFETCH(bool, profileLoaded);
    QFETCH(QString, profileSource);
    QFETCH(QStringList, useCases);
    QFETCH(QString, source);
    QFETCH(QJsonObject, expected);

    std::optional<OnboardingProfile> profile;
    if (profileLoaded) {
        profile = OnboardingProfile{};
        // An empty string in the table means the profile has no source, so the field is left at
        // its default.
        if (!profileSource.isEmpty())
            profile->acquisitionSource = profileSource;
    }
    QCOMPARE(postSignupProfileColumns(useCases, source, profile), expected);
}

void TestPostSignupPreferences::finishStoresTheAnswers()
{
    Finish f;
    f.profile = OnboardingProfile{};

    awaitTask(savePostSignupPreferences(f.save(), {QStringLiteral("meetings"), QStringLiteral("work")}, QStringLiteral("friend")));

    const QHash<QString, QString> items = f.keychain.items();
    // The use cases are stored as compact JSON text in the order chosen, the same form the gate's
    // table uses for earlier answers. The source next to it is plain text.
    QCOMPARE(items.value(QStringLiteral("onboarding_use_case")), QStringLiteral("[\"meetings\",\"work\"]"));
    QCOMPARE(items.value(QStringLiteral("onboarding_acquisition_source")), QStringLiteral("friend"));
    QCOMPARE(items.value(kAnswered), QStringLiteral("true"));
    QCOMPARE(f.updates.size(), 1);
    QCOMPARE(f.updates.first().value(QStringLiteral("id")).toString(), kUser);
    // The extra parentheses keep the commas inside the braces from being read as further macro
    // arguments.
    QCOMPARE(f.updates.first().value(QStringLiteral("use_cases")).toArray(), (QJsonArray{QStringLiteral("meetings"), QStringLiteral("work")}));
    QCOMPARE(f.reloads, 1);
    // The answered flag comes last: an answer is never lost to a closed sheet.
    QCOMPARE(f.keychain.writes.last(), kAnswered);
}

void TestPostSignupPreferences::tabletopMode_data()
{
    QTest::addColumn<QStringList>("useCases");
    QTest::addColumn<int>("expected");

    // Expected is a count and not a yes or no, so turning the mode on twice would fail too.
    QTest::newRow("meetings") << QStringList{"meetings"} << 1;
    QTest::newRow("lectures") << QStringList{"lectures"} << 1;
    // One matching use case is enough, wherever it stands in the list.
    QTest::newRow("sermons among others") << QStringList{"health", "sermons", "work"} << 1;
    QTest::newRow("health only") << QStringList{"health"} << 0;
    QTest::newRow("work and content") << QStringList{"work", "content"} << 0;
}

void TestPostSignupPreferences::tabletopMode()
{
    QFETCH(QStringList, useCases);
    QFETCH(int, expected);

    Finish f;
    // The profile is left empty here, so the mode has to follow from the chosen use cases even
    // when no profile was loaded.
    awaitTask(savePostSignupPreferences(f.save(), useCases, QStringLiteral("other")));
    QCOMPARE(f.tabletopTurnedOn, expected);
}

void TestPostSignupPreferences::failedProfileUpdateStillMarksAnswered()
{
    Finish f;
    f.updateFails = true;

    awaitTask(savePostSignupPreferences(f.save(), {QStringLiteral("meetings")}, QStringLiteral("friend")));

    // The answers wait in the keychain for the profile to read; the user is not asked again here.
    QCOMPARE(f.keychain.items().value(QStringLiteral("onboarding_use_case")), QStringLiteral("[\"meetings\"]"));
    QCOMPARE(f.keychain.items().value(kAnswered), QStringLiteral("true"));
    // The reload comes after a successful update only; with the row unchanged there is nothing new
    // to fetch.
    QCOMPARE(f.reloads, 0);
    // The block stops at the failure: tabletop mode is not reached.
    QCOMPARE(f.tabletopTurnedOn, 0);
}

void TestPostSignupPreferences::withoutAUserNothingIsMarked()
{
    Finish f;

    awaitTask(savePostSignupPreferences(f.save(std::nullopt), {QStringLiteral("work")}, QStringLiteral("friend")));

    QVERIFY(f.updates.isEmpty());
    // Comparing the whole list of writes shows that both answers are kept, in this order, and that
    // no answered flag follows, since its key needs a user id.
    QCOMPARE(f.keychain.writes, (QStringList{QStringLiteral("onboarding_use_case"), QStringLiteral("onboarding_acquisition_source")}));
}

QTEST_GUILESS_MAIN(TestPostSignupPreferences)
#include "tst_post_signup_preferences.moc"
