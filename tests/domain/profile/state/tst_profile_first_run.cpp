/*
 * Drives the profile notifier against a local backend to check what a load does to a new or older
 * row, and how a photo reaches it. A test usually builds a ProfileWorld, puts onboarding answers
 * into its keychain or patches the row, and only then loads, because the load is what acts on
 * them. Results are read from the notifier, and where the stored state matters also from the
 * backend with the service key, so a wrong value held in memory cannot hide. All tests share one
 * backend, which is reset before each of them.
 */
#include "core/l10n/app_localizations.h"
#include "domain/profile/staff/profile_flag.h"
#include "domain/profile/state/profile_photo_picker.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"

#include "logging/log.h"

#include "profile_world.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>

using namespace corvella;
using namespace corvella::test;

namespace {

// Answers with the path it was given, or none (a cancelled dialog).
class FixedPhotoPicker : public ProfilePhotoPicker
{
public:
    // The path is fixed at construction; std::nullopt stands for a dialog closed without a choice.
    explicit FixedPhotoPicker(std::optional<QString> path) : m_path(std::move(path)) {}
    // Returns a copy of the member, so the same picker can be asked more than once and gives the
    // same answer.
    QCoro::Task<std::optional<QString>> pick() override { co_return m_path; }

private:
    std::optional<QString> m_path;
};

// Reads the row around the notifier, straight from the backend. With no matching row it returns an
// empty object, whose value(...).toString() is an empty string, so a missing row shows as a failed
// comparison and not as a crash on rows.first().
QJsonObject storedRow(BackendFixture &backend, const QString &userId)
{
    const QJsonArray rows = backend.request("GET", "/rest/v1/profiles?id=eq." + userId, {}, backend.serviceKey()).array();
    return rows.isEmpty() ? QJsonObject() : rows.first().toObject();
}

// Filters on both the source type and the user, so the size of the array is the number of welcome
// notes this user has. Tests compare it with 0 or 1.
QJsonArray welcomeNotes(BackendFixture &backend, const QString &userId)
{
    return backend.request("GET", "/rest/v1/notes?source_type=eq.welcome&user_id=eq." + userId, {}, backend.serviceKey()).array();
}

// The log lines written while it lives.
struct LogCapture
{
    // The sink captures this, so a LogCapture must stay where it was built: a copy or a move would
    // leave the sink writing to the old object. Lines logged before construction are not seen.
    LogCapture() { setLogSink([this](const QString &line) { lines.append(line); }); }
    // Takes the sink away before the list goes, as the lambda would otherwise append to a
    // destroyed object.
    ~LogCapture() { setLogSink({}); }
    // Matches the beginning of a line only, so a test can name the fixed part and leave out values
    // that follow it.
    bool has(const QString &start) const
    {
        return std::any_of(lines.begin(), lines.end(), [&](const QString &line) { return line.startsWith(start); });
    }
    QStringList lines;
};

// Replaces the photo dialog in this world's scope. The path is captured by value, since the
// factory runs after this function has returned, and each run of it builds a new picker. Call it
// before pickAndUploadAvatar().
void pickWith(ProfileWorld &world, std::optional<QString> path)
{
    world.scope.overrideWith(profilePhotoPickerProvider, [path](ProviderScope &) -> std::unique_ptr<ProfilePhotoPicker> {
        return std::make_unique<FixedPhotoPicker>(path);
    });
}

} // namespace

// A new account's first-run setup, the use-case backfill and the photo, against the stand-in.
class TestProfileFirstRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_backend.start()); }
    // Every test starts from a reset backend, so users, rows and notes of one test do not count in
    // the next.
    void init() { QVERIFY(m_backend.reset()); }
    // The language override is set through a free function and outlives the ProfileWorld, so it is
    // lifted after every test, also after one that failed halfway.
    void cleanup() { overridePlatformLanguagesForTesting(std::nullopt); }

    void aNewAccountIsSetUpOnceFromTheAnswers()
    {
        LogCapture log;
        ProfileWorld world(m_backend);
        // The answers have to be in the keychain before the load below, which turns them into the
        // row's first values.
        world.keychain->setItem("onboarding_use_case", R"(["meetings","lectures"])");
        world.keychain->setItem("onboarding_language", "ORIGINAL");
        world.keychain->setItem("onboarding_acquisition_source", "friend");
        world.keychain->setItem("onboarding_started_at", "2026-03-01T10:00:00.000Z");
        world.keychain->setItem("onboarding_completed_at", "2026-03-01T10:01:30.900Z");
        waitForLoad(world.profiles());

        const Profile profile = *world.profiles().profile();
        QVERIFY(profile.onboardingCompleted);
        QCOMPARE(profile.useCases, QStringList({"meetings", "lectures"}));
        QCOMPARE(profile.defaultLanguage, QStringLiteral("ORIGINAL"));
        QCOMPARE(profile.acquisitionSource, std::optional<QString>("friend"));
        // The times appear exactly as they were stored, with their fractions, and skipped is null
        // because no onboarding_skipped_at_step was put in the keychain. On failure the message
        // shows all captured lines.
        QVERIFY2(log.has("[Onboarding] use_cases=[meetings, lectures], language=ORIGINAL, started=2026-03-01T10:00:00.000Z, "
                         "completed=2026-03-01T10:01:30.900Z, skipped=null"), qPrintable(log.lines.join('\n')));
        QCOMPARE(welcomeNotes(m_backend, world.userId).size(), 1);

        // The next start finds the row set up; the welcome note is made once, however often it is asked for.
        log.lines.clear();
        // Drops the notifier, so the next profiles() call gives a fresh one that loads again, as
        // after a restart. The notifier is asked for anew here because a reference from before the
        // call must not be used.
        world.scope.invalidate(profileProvider);
        waitForLoad(world.profiles());
        QVERIFY(!log.has("[Onboarding] use_cases="));
        FunctionInvokeOptions options;
        // Asks the backend directly for a second note. The count staying at 1 shows that the
        // function itself refuses duplicates, whatever the notifier does.
        awaitTask(world.client->functions().invoke(QStringLiteral("seed-welcome-note"), options));
        QCOMPARE(welcomeNotes(m_backend, world.userId).size(), 1);
    }

    void theWelcomeNoteShowsInTheListTheViewsHold()
    {
        // GIVEN the notes list as the sidebar and the home screen hold it from the start
        ProfileWorld world(m_backend);
        NotesNotifier &shown = world.scope.read(notesProvider);
        // QPointer turns null if the notifier is destroyed, so a rebuilt list is noticed below and
        // no dangling reference is read.
        QPointer<NotesNotifier> held(&shown);

        // WHEN the new account is set up
        waitForLoad(world.profiles());

        // THEN that same list takes the welcome note in
        const auto hasWelcome = [&] {
            // A destroyed list counts as an empty one, which makes the wait below time out as a
            // plain failure.
            const QList<Note> notes = held ? held->notes() : QList<Note>{};
            return std::any_of(notes.begin(), notes.end(), [](const Note &note) { return note.sourceType() == QStringLiteral("welcome"); });
        };
        // The note arrives in the list some time after the profile has loaded, so the check is
        // repeated until it holds or times out.
        QTRY_VERIFY(hasWelcome());
        // Comparing addresses proves the held list was updated in place. A replaced notifier could
        // also show the note, but views holding the old one would miss it.
        QCOMPARE(&world.scope.read(notesProvider), held.data());
    }

    // A stored app_locale decides alone and the platform counts only when there is none. So "fr"
    // on a my_MM system gives "en", not "my", while an empty choice on the same system gives "my".
    void theInterfaceLanguageIsResolved_data()
    {
        QTest::addColumn<QString>("appLocale");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Burmese chosen") << "my" << "en_US" << "my";
        QTest::newRow("another language is English") << "fr" << "my_MM" << "en";
        QTest::newRow("none chosen on a Burmese system") << "" << "my_MM" << "my";
        QTest::newRow("none chosen elsewhere") << "" << "de_DE" << "en";
    }

    void theInterfaceLanguageIsResolved()
    {
        QFETCH(QString, appLocale);
        QFETCH(QString, platform);
        QFETCH(QString, expected);
        // Set before the world is built, so that nothing in it can read the real machine's
        // languages first.
        overridePlatformLanguagesForTesting(QStringList{platform});
        ProfileWorld world(m_backend);
        // An empty column means the key is absent from the keychain, which is a different case
        // from a stored empty text.
        if (!appLocale.isEmpty())
            world.keychain->setItem("app_locale", appLocale);
        waitForLoad(world.profiles());
        QCOMPARE(storedRow(m_backend, world.userId).value("ui_locale").toString(), expected);
    }

    // Either mark alone is enough to count as set up, so each row carries just one of them.
    void aRowThatWasSetUpBeforeIsLeftAlone_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::newRow("onboarding completed") << QJsonObject{{"onboarding_completed", true}};
        QTest::newRow("a default style") << QJsonObject{{"default_style_id", "keep-original"}};
    }

    void aRowThatWasSetUpBeforeIsLeftAlone()
    {
        QFETCH(QJsonObject, row);
        ProfileWorld world(m_backend);
        // The row is changed before the first load, because that load decides whether the setup
        // runs.
        QVERIFY(m_backend.requestJson("PATCH", "/rest/v1/profiles?id=eq." + world.userId, row, m_backend.serviceKey()).status < 300);
        // An answer that would show if the setup ran: the language would become ORIGINAL, as in
        // aNewAccountIsSetUpOnceFromTheAnswers, where here it must stay NONE.
        world.keychain->setItem("onboarding_language", "ORIGINAL");
        waitForLoad(world.profiles());
        QCOMPARE(world.profiles().profile()->defaultLanguage, QStringLiteral("NONE"));
        QCOMPARE(welcomeNotes(m_backend, world.userId).size(), 0);
    }

    void anAnsweredSourceIsKept()
    {
        ProfileWorld world(m_backend);
        // The row has a source but is marked as not completed, so it is not passed over as one
        // already set up. The stored answer "friend" must still give way to "search".
        QVERIFY(m_backend.requestJson("PATCH", "/rest/v1/profiles?id=eq." + world.userId,
                                      QJsonObject{{"acquisition_source", "search"}, {"onboarding_completed", false}},
                                      m_backend.serviceKey()).status < 300);
        world.keychain->setItem("onboarding_acquisition_source", "friend");
        ProfileNotifier &profiles = world.profiles();
        waitForLoad(profiles);
        QCOMPARE(profiles.profile()->acquisitionSource, std::optional<QString>("search"));
    }

    // An answer can be a JSON list or a bare word, which becomes a list of one. Other JSON, such
    // as an object, gives no use cases, and a stored skip step discards even a valid list.
    void useCasesAreBackfilled_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("skipped");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("a list") << R"(["meetings","lectures"])" << "" << QStringList{"meetings", "lectures"};
        QTest::newRow("a bare word") << "meetings" << "" << QStringList{"meetings"};
        QTest::newRow("an object") << R"({"a":1})" << "" << QStringList();
        QTest::newRow("skipped") << R"(["meetings"])" << "2" << QStringList();
    }

    void useCasesAreBackfilled()
    {
        QFETCH(QString, answer);
        QFETCH(QString, skipped);
        QFETCH(QStringList, expected);
        ProfileWorld world(m_backend);
        // An older row: set up, without use cases.
        QVERIFY(m_backend.requestJson("PATCH", "/rest/v1/profiles?id=eq." + world.userId,
                                      QJsonObject{{"onboarding_completed", true}}, m_backend.serviceKey()).status < 300);
        world.keychain->setItem("onboarding_use_case", answer);
        LogCapture log;
        if (!skipped.isEmpty())
            world.keychain->setItem("onboarding_skipped_at_step", skipped);
        ProfileNotifier &profiles = world.profiles();
        waitForLoad(profiles);
        QCOMPARE(profiles.profile()->useCases, expected);
        // The log line and the written value go together: with an empty expected list nothing is
        // backfilled and nothing is logged.
        QCOMPARE(log.has("[Onboarding] backfilled use_cases="), !expected.isEmpty());
        // Filling in use cases is not a first-run setup, so an older account gets no welcome note.
        QCOMPARE(welcomeNotes(m_backend, world.userId).size(), 0);
    }

    void theToDoFlagsFollowTheProfile()
    {
        ProfileWorld world(m_backend);
        ProfileNotifier &profiles = world.profiles();
        waitForLoad(profiles);
        ProfileFlag &autoAdd = world.scope.read(todoAutoAddProvider);
        ProfileFlag &reminders = world.scope.read(todoRemindersProvider);
        // The two flags have opposite defaults: adding to-dos is off and reminders are on until
        // the profile says otherwise.
        QVERIFY(!autoAdd.value());
        QVERIFY(reminders.value());
        // Both are switched away from their defaults, so that the return to the defaults after
        // signing out can be seen.
        awaitTask(profiles.setTodoAutoAdd(true));
        awaitTask(profiles.setTodoReminders(false));
        QVERIFY(autoAdd.value());
        QVERIFY(!reminders.value());
        awaitTask(world.client->auth().signOut());
        // Signing out reaches the flag through the profile, possibly after signOut() has finished,
        // so this waits. Once it has passed, the reminders flag is expected back at its default as
        // well.
        QTRY_VERIFY(!autoAdd.value());
        QVERIFY(reminders.value());
    }

    void aPickedPictureBecomesThePhoto_data()
    {
        QTest::addColumn<QString>("fileName");
        // The only dot is in the folder name. Taking the text after the last dot of the whole path
        // would give "b/photo" as the extension.
        QTest::newRow("in a folder with a dot") << "a.b/photo";
        QTest::newRow("with an extension") << "picked.png";
    }

    void aPickedPictureBecomesThePhoto()
    {
        QFETCH(QString, fileName);
        ProfileWorld world(m_backend);
        ProfileNotifier &profiles = world.profiles();
        waitForLoad(profiles);
        QVERIFY(QDir(world.folder.path()).mkpath("a.b"));
        const QString path = world.folder.filePath(fileName);
        QImage picture(1200, 600, QImage::Format_ARGB32);
        // The fill is half transparent, alpha 128 of 255. JPEG has no alpha channel, so the upload
        // has to cope with a picture it cannot store as it is.
        picture.fill(QColor(20, 120, 200, 128));
        // The format is named because "a.b/photo" has no suffix from which Qt could choose one.
        QVERIFY(picture.save(path, "PNG"));
        pickWith(world, path);

        const std::optional<QString> url = awaitTask(profiles.pickAndUploadAvatar());

        QVERIFY(url);
        // The object name is avatar.jpg whatever the picked file was called, and the address ends
        // in a t query of exactly 13 digits.
        QVERIFY2(QRegularExpression("/storage/v1/object/public/avatars/" + world.userId + "/avatar\\.jpg\\?t=\\d{13}$")
                     .match(*url).hasMatch(), qPrintable(*url));
        QCOMPARE(profiles.profile()->avatarUrl, url);
        // QUrl::path() drops the query, and no key is passed, so the picture has to be readable by
        // address alone.
        const BackendFixture::Reply photo = m_backend.request("GET", QUrl(*url).path());
        QCOMPARE(photo.status, 200);
        const QImage stored = QImage::fromData(photo.body, "JPEG");
        // The longer side is brought down to 512 and the ratio kept: 1200 becomes 512, and 600 *
        // 512 / 1200 is 256.
        QCOMPARE(stored.size(), QSize(512, 256));
    }

    void aPhotoChangeThatCannotFinishLeavesTheProfile_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("not a picture") << "plain text" << false;
        QTest::newRow("cancelled") << "" << true;
    }

    void aPhotoChangeThatCannotFinishLeavesTheProfile()
    {
        QFETCH(QString, content);
        QFETCH(bool, cancelled);
        ProfileWorld world(m_backend);
        ProfileNotifier &profiles = world.profiles();
        waitForLoad(profiles);
        // The name ends in .png in both cases, so the refusal has to come from the content and not
        // from the extension.
        const QString path = world.folder.filePath("notes.png");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content.toUtf8());
        file.close();
        pickWith(world, cancelled ? std::nullopt : std::optional<QString>(path));

        bool failed = false;
        std::optional<QString> url;
        try {
            url = awaitTask(profiles.pickAndUploadAvatar());
        } catch (const std::exception &) {
            failed = true;
        }
        // The two cases end differently: an unreadable picture throws, while a cancelled dialog
        // returns no address without an error. Either way the profile keeps having no photo.
        QCOMPARE(failed, !cancelled);
        QVERIFY(!url);
        QVERIFY(!profiles.profile()->avatarUrl);
    }

    // %1 becomes the signed-in user's id. The row for another user has no %1, so arg() returns
    // that path unchanged and Qt prints a warning about it.
    void theRowNamesOnlyTheOwnersPhoto_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("taken");
        QTest::newRow("own photo") << "/storage/v1/object/public/avatars/%1/avatar.jpg?t=1766150000000" << true;
        QTest::newRow("another user's") << "/storage/v1/object/public/avatars/someone-else/avatar.jpg" << false;
        QTest::newRow("another object") << "/storage/v1/object/public/avatars/%1/other.jpg" << false;
        QTest::newRow("a query of its own") << "/storage/v1/object/public/avatars/%1/avatar.jpg?t=1&x=2" << false;
    }

    void theRowNamesOnlyTheOwnersPhoto()
    {
        QFETCH(QString, path);
        QFETCH(bool, taken);
        ProfileWorld world(m_backend);
        const QString url = m_backend.url().toString() + path.arg(world.userId);
        bool written = true;
        try {
            // Written through the user's own client and not with the service key, because it is
            // the rule for users that is tested here.
            PostgrestQuery query = world.client->from(QStringLiteral("profiles"));
            query.update(QJsonObject{{"avatar_url", url}}).eq(QStringLiteral("id"), world.userId);
            awaitTask(query.execute());
        } catch (const std::exception &) {
            written = false;
        }
        QCOMPARE(written, taken);
        // Also looks at the stored row, so a write that is reported as refused but still changes
        // the address would fail.
        QCOMPARE(storedRow(m_backend, world.userId).value("avatar_url").toString() == url, taken);
    }

private:
    BackendFixture m_backend;
};

QTEST_MAIN(TestProfileFirstRun)
#include "tst_profile_first_run.moc"
