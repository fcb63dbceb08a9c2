/*
 * Runs the dictation repository against a backend started for the test, together with a real
 * preferences file and clip folder. Written dictations become server rows, while unheard and
 * failed takes go into a list in the preferences, with the audio of failed ones in files beside
 * it; history() joins the two sides. Each rig has its own temporary folder, so a second rig on the
 * same account sees the server rows but not the first one's local entries. The backend and its
 * clients are shared by all tests, which is why faults and rows are cleared before each run.
 */
#include "await_task.h"
#include "backend_fixture.h"
#include "domain/dictation/data/dictation_repository.h"
#include "domain/dictation/models/dictation_local_list.h"
#include "domain/dictation/state/dictation_history_notifier.h"
#include "preferences/preferences.h"
#include "signed_in_client.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

// A repository over its own preferences file and clip folder, with a clock the test moves.
struct RepositoryRig
{
    // Not owned: the clients belong to the test class and outlive the rigs.
    BackendClient *client = nullptr;
    QTemporaryDir dir;
    // The order of these members matters. The path comes from dir, so dir must be declared first,
    // and the repository, which holds a raw pointer to the preferences, must come later so that it
    // is destroyed before them.
    std::unique_ptr<Preferences> preferences = std::make_unique<Preferences>(dir.filePath("prefs.ini"));
    QDateTime now = QDateTime(QDate(2026, 3, 14), QTime(12, 0));
    std::unique_ptr<DictationRepository> repository;

    explicit RepositoryRig(BackendClient *backendClient)
        : client(backendClient)
    {
        reopen();
    }

    // A new repository on the same files, as after a restart of the app.
    void reopen()
    {
        // The preferences object is kept and just the repository is replaced, so whatever it held
        // in memory is lost, while the stored list and the clips remain.
        DictationRepositoryOptions options;
        options.client = client;
        options.preferences = preferences.get();
        options.clipFolder = clipFolder();
        // Reads the member at each call, so moving now takes effect without reopening. The lambda
        // holds this, so a rig must stay at the address where it was built.
        options.now = [this] { return now; };
        // The previous repository is destroyed here, so a pointer or spy taken from it before
        // reopen() no longer refers to the current one.
        repository = std::make_unique<DictationRepository>(options);
    }

    QString clipFolder() const { return dir.filePath("dictation-failed"); }
    // Hidden files are included so that leftover work files count too. The list is sorted by name
    // and says nothing about the order of adding.
    QStringList clipFiles() const { return QDir(clipFolder()).entryList(QDir::Files | QDir::Hidden); }
    QList<DictationEntry> history() { return awaitTask(repository->history()); }
};

// Tells whether a task ends in an exception, of whatever type. It relies on awaitTask passing the
// task's exception on to the caller.
template<typename T>
bool dictationTaskFails(QCoro::Task<T> task)
{
    try {
        awaitTask(std::move(task));
    } catch (...) {
        return true;
    }
    return false;
}

// Reduces entries to their kinds in list order, so that one comparison checks both content and
// sequence.
QList<DictationKind> kindsOf(const QList<DictationEntry> &entries)
{
    QList<DictationKind> kinds;
    for (const DictationEntry &entry : entries)
        kinds << entry.kind;
    return kinds;
}

} // namespace

class TestDictationRepository : public QObject
{
    Q_OBJECT

    test::BackendFixture m_backend;
    // Two accounts and a client without a session, for checking who sees what. Being declared
    // after the backend, they are destroyed before it.
    std::unique_ptr<BackendClient> m_client;
    std::unique_ptr<BackendClient> m_other;
    std::unique_ptr<BackendClient> m_signedOut;
    QString m_userId;

private slots:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        m_client = test::signedInClient(m_backend, QStringLiteral("dot@example.com"), m_userId);
        // An empty id is taken as a failed sign-in. A failure in initTestCase makes QtTest skip
        // the remaining tests, which could not work without an account.
        QVERIFY(!m_userId.isEmpty());
        QString otherId;
        m_other = test::signedInClient(m_backend, QStringLiteral("dash@example.com"), otherId);
        QVERIFY(!otherId.isEmpty());
        // Initialised but left without a session, for the signed-out case.
        m_signedOut = std::make_unique<BackendClient>(test::standInClientOptions(m_backend));
        awaitTask(m_signedOut->initialize());
    }
    void init()
    {
        // Runs before every test and every data row. Faults go first, since one left over from an
        // earlier test could hit the requests that empty the table.
        QVERIFY(m_backend.clearFaults());
        test::clearTables(*m_client, {"dictations"});
    }

    void writtenDictationsAreRowsOfTheirOwner()
    {
        RepositoryRig rig(m_client.get());
        QSignalSpy changed(rig.repository.get(), &DictationRepository::historyChanged);
        awaitTask(rig.repository->addWritten(QStringLiteral("Mail"), DictationOutput("JAPANESE", DictationStyle::formal),
                                                   QStringLiteral("ENGLISH"), QStringLiteral("Dear team"), 12.3456));
        // A single add must announce itself once, which is what the history notifier builds on.
        QCOMPARE(changed.count(), 1);
        const QList<DictationEntry> history = rig.history();
        QCOMPARE(history.size(), 1);
        QCOMPARE(history.first().text, QStringLiteral("Dear team"));
        QCOMPARE(history.first().app, std::optional<QString>("Mail"));
        // 12.3456 comes back as 12.35, so the rounding has happened by the time the row is read
        // again.
        QCOMPARE(history.first().seconds, 12.35);
        QCOMPARE(history.first().outputLanguage, std::optional<QString>("JAPANESE"));
        QCOMPARE(history.first().outputStyle, DictationStyle::formal);

        // Another user, and nobody, see none of it; the other user cannot change or delete it either.
        RepositoryRig other(m_other.get());
        QVERIFY(other.history().isEmpty());
        // For the other user these calls must end without an exception and still change nothing;
        // the owner's read afterwards is what proves it.
        awaitTask(other.repository->updateText(history.first(), QStringLiteral("hijacked")));
        awaitTask(other.repository->remove(history.first()));
        awaitTask(other.repository->clearAll());
        QCOMPARE(rig.history().first().text, QStringLiteral("Dear team"));
        const test::BackendFixture::Reply anonymous = m_backend.request("GET", "/rest/v1/dictations?select=*");
        QVERIFY(anonymous.array().isEmpty());
        // An insert naming someone else is refused.
        const QString token = m_other->auth().currentSession()->accessToken;
        // Goes past the repository straight to the server, with the other user's valid token and
        // the first user's id, to show that the server itself checks ownership.
        const test::BackendFixture::Reply forged = m_backend.requestJson(
            "POST", "/rest/v1/dictations", QJsonObject{{"user_id", m_userId}, {"text", "forged"}}, token);
        QVERIFY2(forged.status >= 400, forged.body.constData());
    }

    void nothingIsWrittenForBlankTextSignedOutOrHistoryOff_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("keep");
        // Each row breaks one of the three conditions and leaves the other two intact, so a
        // failure points at the condition concerned.
        QTest::newRow("blank text") << "   " << true << true;
        QTest::newRow("signed out") << "hello" << false << true;
        QTest::newRow("history off") << "hello" << true << false;
    }
    void nothingIsWrittenForBlankTextSignedOutOrHistoryOff()
    {
        QFETCH(QString, text);
        QFETCH(bool, signedIn);
        QFETCH(bool, keep);
        RepositoryRig rig(signedIn ? m_client.get() : m_signedOut.get());
        rig.repository->setKeepHistory(keep);
        // Skipping is not an error: the call must complete normally in all three cases.
        awaitTask(rig.repository->addWritten(std::nullopt, DictationOutput(), std::nullopt, text, 1));
        // Reads through the signed-in client whatever the row says, since a signed-out reader
        // could not tell an empty table from rows it may not see.
        RepositoryRig reader(m_client.get());
        QVERIFY(reader.history().isEmpty());
        // A fresh rig has its own preferences, so this checks that history is kept by default and
        // is not affected by the setting made above.
        QCOMPARE(RepositoryRig(m_client.get()).repository->keepHistory(), true);
    }

    void failedClipsAreKeptOnDiskAndExpireWithTheirFiles()
    {
        RepositoryRig rig(m_client.get());
        // The clock stands still during the three adds, so the entries share one time and their
        // order has to come from the order of adding.
        awaitTask(rig.repository->addFailed(QStringLiteral("Notes"), QByteArray("fLaC-bytes"), QStringLiteral("audio/flac"), 2));
        awaitTask(rig.repository->addFailed(std::nullopt, QByteArray("RIFF"), QStringLiteral("audio/wav"), 1));
        awaitTask(rig.repository->addNotHeard(QStringLiteral("noSpeech")));
        // Two files for three takes: an unheard one has no audio to keep.
        QCOMPARE(rig.clipFiles().size(), 2);
        QVERIFY(rig.clipFiles().filter(".wav").size() == 1);

        // A restart keeps them; the clip comes back by its entry.
        rig.reopen();
        QList<DictationEntry> history = rig.history();
        // Newest first, so index 2 is the FLAC clip that was added first.
        QCOMPARE(kindsOf(history), (QList<DictationKind>{DictationKind::notHeard, DictationKind::failed, DictationKind::failed}));
        QCOMPARE(rig.repository->clip(history.at(2)), std::optional<QByteArray>("fLaC-bytes"));
        // The file is named after the entry's id, with an extension that follows from the mime
        // type.
        QVERIFY(history.at(2).audio->endsWith(history.at(2).id + ".flac"));

        // WHEN a day and a minute pass THEN the unheard take goes; WHEN seven days pass THEN the clips go too.
        rig.now = rig.now.addSecs(86460);
        QCOMPARE(kindsOf(rig.history()), (QList<DictationKind>{DictationKind::failed, DictationKind::failed}));
        // The clips are now eight days and a minute old, past the limit of seven days.
        rig.now = rig.now.addDays(7);
        QVERIFY(rig.history().isEmpty());
        // Nothing but history() has run since the clock moved, so reading the history is what
        // removes expired clips from the disk.
        QVERIFY(rig.clipFiles().isEmpty());
    }

    void aClipIsReadOnlyWhereItsIdPoints()
    {
        RepositoryRig rig(m_client.get());
        awaitTask(rig.repository->addFailed(std::nullopt, QByteArray("mine"), QStringLiteral("audio/flac"), 1));
        DictationEntry entry = rig.history().first();
        const QString elsewhere = rig.dir.filePath("secret.txt");
        QFile file(elsewhere);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("secret") == 6);
        file.close();
        // The path in the entry is changed, but clip() must still find the file through the id and
        // return "mine".
        entry.audio = elsewhere;
        QCOMPARE(rig.repository->clip(entry), std::optional<QByteArray>("mine"));
        // An id that would lead out of the clip folder gives no clip, and removing such an entry
        // must leave the file outside in place.
        entry.id = QStringLiteral("../secret");
        QCOMPARE(rig.repository->clip(entry), std::optional<QByteArray>());
        awaitTask(rig.repository->remove(entry));
        QVERIFY(QFile::exists(elsewhere));
    }

    void deletingRemovesTheRowOrTheEntryWithItsClip()
    {
        RepositoryRig rig(m_client.get());
        awaitTask(rig.repository->addWritten(std::nullopt, DictationOutput(), std::nullopt, QStringLiteral("keep me"), 1));
        awaitTask(rig.repository->addWritten(std::nullopt, DictationOutput(), std::nullopt, QStringLiteral("drop me"), 1));
        awaitTask(rig.repository->addFailed(std::nullopt, QByteArray("clip"), QStringLiteral("audio/wav"), 1));
        QList<DictationEntry> history = rig.history();
        QCOMPARE(history.size(), 3);
        // The list is a copy taken earlier, so entries can be removed while looping over it.
        for (const DictationEntry &entry : history) {
            // Covers both sides of remove(): the failed take lives in the local list with its
            // clip, and "drop me" is a server row.
            if (entry.kind == DictationKind::failed || entry.text == QLatin1String("drop me"))
                awaitTask(rig.repository->remove(entry));
        }
        history = rig.history();
        QCOMPARE(history.size(), 1);
        QCOMPARE(history.first().text, QStringLiteral("keep me"));
        QVERIFY(rig.clipFiles().isEmpty());

        awaitTask(rig.repository->updateText(history.first(), QStringLiteral("kept, edited")));
        QCOMPARE(rig.history().first().text, QStringLiteral("kept, edited"));

        // Puts a local entry beside the remaining server row, so clearAll() has something to clear
        // on both sides.
        awaitTask(rig.repository->addNotHeard(QStringLiteral("farOnly")));
        awaitTask(rig.repository->clearAll());
        QVERIFY(rig.history().isEmpty());
        // Clearing must remove the key itself and not leave an empty list stored under it.
        QVERIFY(!rig.preferences->contains(DictationRepository::localKey));
    }

    void aFailedServerReadLeavesTheLocalEntries()
    {
        RepositoryRig rig(m_client.get());
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "dictations"}, {"method", "GET"}, {"status", 500}, {"count", -1}}));
        // With no local entry to show, the failed read is reported as an exception; once one
        // exists, the same failure yields the local entries instead.
        QVERIFY(dictationTaskFails(rig.repository->history()));
        awaitTask(rig.repository->addNotHeard(QStringLiteral("silentMic")));
        QCOMPARE(kindsOf(rig.history()), QList<DictationKind>{DictationKind::notHeard});
    }

    void aFailedServerDeleteLeavesTheLocalListAsItWas()
    {
        RepositoryRig rig(m_client.get());
        awaitTask(rig.repository->addNotHeard(QStringLiteral("noSpeech")));
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "dictations"}, {"method", "DELETE"}, {"status", 500}}));
        // The server delete has to succeed before the local list is dropped. In the other order,
        // this failure would lose the local entry while reporting an error.
        QVERIFY(dictationTaskFails(rig.repository->clearAll()));
        QVERIFY(m_backend.clearFaults());
        QCOMPARE(rig.history().size(), 1);
    }

    void theCapKeepsTheNewest200AndTheirClipsOnly()
    {
        RepositoryRig rig(m_client.get());
        // Added first, so it is the entry pushed out once 200 more follow. It is a failed take
        // because its clip file has to go along with it.
        awaitTask(rig.repository->addFailed(std::nullopt, QByteArray("oldest"), QStringLiteral("audio/flac"), 1));
        for (int i = 0; i < DictationLocalList::maxEntries; ++i)
            awaitTask(rig.repository->addNotHeard(QString::number(i)));
        const QList<DictationEntry> history = rig.history();
        QCOMPARE(history.size(), DictationLocalList::maxEntries);
        // 201 adds leave "199" at the front and "0" at the end, which shows that exactly the
        // oldest entry was dropped.
        QCOMPARE(history.first().text, QStringLiteral("199"));
        QCOMPARE(history.last().text, QStringLiteral("0"));
        QVERIFY(rig.clipFiles().isEmpty());
    }

    void overlappingAddsAllStay()
    {
        RepositoryRig rig(m_client.get());
        // QCoro tasks start running when called, so all three adds are under way before the first
        // is awaited. Each one changes the same stored list, and adds that read it at the same
        // time and wrote in turn would overwrite one another.
        QCoro::Task<> first = rig.repository->addFailed(std::nullopt, QByteArray("a"), QStringLiteral("audio/flac"), 1);
        QCoro::Task<> second = rig.repository->addNotHeard(QStringLiteral("noSpeech"));
        QCoro::Task<> third = rig.repository->addFailed(std::nullopt, QByteArray("b"), QStringLiteral("audio/wav"), 1);
        awaitTask(std::move(first));
        awaitTask(std::move(second));
        awaitTask(std::move(third));
        QCOMPARE(rig.history().size(), 3);
        QCOMPARE(rig.clipFiles().size(), 2);
    }

    void aClipThatCannotBeWrittenLeavesAnEntryWithoutIt()
    {
        RepositoryRig rig(m_client.get());
        // A file where the folder should be: the folder cannot be made.
        QFile blocker(rig.clipFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The add must not throw when the clip cannot be saved: the entry is still listed, just
        // without a path to audio.
        awaitTask(rig.repository->addFailed(std::nullopt, QByteArray("a"), QStringLiteral("audio/flac"), 1));
        const QList<DictationEntry> history = rig.history();
        QCOMPARE(history.size(), 1);
        QVERIFY(!history.first().audio);
        QCOMPARE(rig.repository->clip(history.first()), std::optional<QByteArray>());
    }

    void clipsNoEntryNamesAreSwept()
    {
        RepositoryRig rig(m_client.get());
        awaitTask(rig.repository->addFailed(std::nullopt, QByteArray("listed"), QStringLiteral("audio/flac"), 1));
        // A stop between a clip's write and its listing, and a work file cut short, leave these behind.
        QVERIFY(QDir().mkpath(rig.clipFolder()));
        // Neither id is in the list. The second name has an extra suffix after ".wav", so a sweep
        // looking just for clip extensions would leave it behind.
        for (const char *name : {"0b6b7d4e-3b0a-4a6e-9d1f-5c2a8e7f9b31.flac", "0b6b7d4e-3b0a-4a6e-9d1f-5c2a8e7f9b32.wav.Xy12ab"}) {
            QFile orphan(QDir(rig.clipFolder()).filePath(QString::fromLatin1(name)));
            QVERIFY(orphan.open(QIODevice::WriteOnly));
        }
        rig.reopen();
        QCOMPARE(rig.history().size(), 1);
        // The sweep has to be done by the time the reopened repository has returned its history,
        // and it must spare the clip that is listed.
        QCOMPARE(rig.clipFiles().size(), 1);
        QCOMPARE(rig.repository->clip(rig.history().first()), std::optional<QByteArray>("listed"));
    }

    void theHistoryLoadsAgainAfterEachChange()
    {
        RepositoryRig rig(m_client.get());
        // Nothing here asks for a load, so the notifier must start one by itself. It is declared
        // after the rig and thus destroyed while the repository still exists.
        DictationHistoryNotifier history(rig.repository.get());
        QVERIFY(QTest::qWaitFor([&] { return history.state().status == LoadStatus::data; }, 5000));
        QVERIFY(history.state().value->isEmpty());
        awaitTask(rig.repository->addNotHeard(QStringLiteral("noSpeech")));
        // The status is tested first because the value may be absent while loading. The size is
        // needed too, since the earlier empty result also has the status data.
        QVERIFY(QTest::qWaitFor([&] { return history.state().status == LoadStatus::data && history.state().value->size() == 1; }, 5000));
    }

    void anUndecodableListIsKeptAsideAndLaterTakesAreListed_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("keptAside");
        QTest::newRow("not JSON") << "[{\"id\":" << true;
        // This text is a readable list whose single entry is skipped, so it counts as decoded and
        // no backup is made.
        QTest::newRow("unknown kind only") << R"([{"id":"x","at":"2026-03-14T11:00:00","kind":"shouted"}])" << false;
    }
    void anUndecodableListIsKeptAsideAndLaterTakesAreListed()
    {
        QFETCH(QString, stored);
        QFETCH(bool, keptAside);
        RepositoryRig rig(m_client.get());
        rig.preferences->setString(DictationRepository::localKey, stored);
        QVERIFY(rig.history().isEmpty());
        // Adding writes a new list under the same key, so undecodable text has to be copied to the
        // backup key before this write replaces it.
        awaitTask(rig.repository->addNotHeard(QStringLiteral("noSpeech")));
        QCOMPARE(rig.history().size(), 1);
        QCOMPARE(rig.preferences->getString(DictationRepository::localBackupKey).value_or("(none)"), keptAside ? stored : QStringLiteral("(none)"));
    }
};

// A QCoreApplication is enough here; the requests and QTest::qWaitFor need its event loop, not a
// display.
QTEST_GUILESS_MAIN(TestDictationRepository)
#include "tst_dictation_repository.moc"
