/*
 * Checks how the updates page reacts to release lists that arrive late, short, empty or not at
 * all. A WhatsNewState is attached to a HeldReleaseSource, which begins the first fetch; that
 * fetch stays suspended until answer() or fail() names its number and runs the event loop, after
 * which the notes, footer and rows can be compared. Numbers follow the order in which the page
 * asked, so a test can reply out of order. Folding and install status are plain functions, tested
 * with hand-built notes and no page.
 */
#include "core/l10n/app_localizations.h"
#include "features/settings/qml/release_list_source.h"
#include "features/settings/qml/whats_new_rules.h"
#include "features/settings/qml/whats_new_state.h"
#include "optional_value_metatypes.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QTest>

#include <stdexcept>

// Lets the status travel through QVariant as a column of the install status table. The macro has
// to stand outside any namespace, hence the qualified name.
Q_DECLARE_METATYPE(corvella::ReleaseInstallStatus)

using namespace corvella;

namespace {

// An empty liveAt, platform or group leaves that field as a new note has it, so a test can build a
// note that lacks the value rather than one that holds an empty one.
AppReleaseNote releaseNote(const QString &version, std::optional<qint64> build, const QString &liveAt,
                           const QString &platform = QStringLiteral("macos"), const QString &group = {})
{
    AppReleaseNote note;
    note.version = version;
    note.build = build;
    // Parsing an empty string would store an invalid date, which is not the same as having no live
    // time.
    if (!liveAt.isEmpty())
        note.liveAt = QDateTime::fromString(liveAt, Qt::ISODate);
    if (!platform.isEmpty())
        note.platform = platform;
    if (!group.isEmpty())
        note.groupId = group;
    return note;
}

// Notes run newest first, one day apart, and fromDay continues an earlier page: datedNotes(5, 40)
// gives versions 1.40 to 1.44, builds 160 to 156 and dates 40 to 44 days before 1 June 2024, just
// after the last note of datedNotes(40).
QList<AppReleaseNote> datedNotes(int count, int fromDay = 0)
{
    QList<AppReleaseNote> notes;
    const QDateTime newest = QDateTime::fromString(QStringLiteral("2024-06-01T12:00:00Z"), Qt::ISODate);
    for (int i = 0; i < count; ++i) {
        AppReleaseNote note = releaseNote(QStringLiteral("1.%1").arg(fromDay + i), 200 - fromDay - i, {});
        note.liveAt = newest.addDays(-(fromDay + i));
        notes.append(note);
    }
    return notes;
}

// The release history as the test answers it: each fetch waits until answer() names it.
class HeldReleaseSource final : public ReleaseListSource
{
    Q_OBJECT
public:
    // What the page asked for: before is the paging cursor, unset for a first page, and an unset
    // platform asks for all apps.
    struct Fetch
    {
        std::optional<QDateTime> before;
        std::optional<QString> platform;
    };

    QList<Fetch> fetches;
    std::optional<AppUpdateInfo> installed;

    // Records the request at once, then suspends. Every waiting fetch wakes on each answered
    // signal, so each must check whether the number is its own.
    QCoro::Task<QList<AppReleaseNote>> fetch(std::optional<QDateTime> before, QString, std::optional<QString> platform) override
    {
        // Read before the append, so it equals this request's position in fetches, which is the
        // number tests pass to answer() and fail().
        const int index = int(fetches.size());
        fetches.append({before, platform});
        for (;;) {
            // Waits for one emission only, so the loop must come back here before the next answer;
            // settle() gives it the time to do so.
            const auto [answered, notes] = co_await qCoro(this, &HeldReleaseSource::answered);
            // With fetches 0 and 1 both waiting, answer(1) wakes fetch 0 as well; it finds 1 != 0
            // and waits again.
            if (answered != index)
                continue;
            // No list means the request failed, while an empty list is a successful reply with
            // nothing in it. The page shows the two differently.
            if (!notes)
                throw std::runtime_error("rpc failed");
            co_return *notes;
        }
    }
    QString platformKey() const override { return QStringLiteral("macos"); }
    std::optional<AppUpdateInfo> info() const override { return installed; }
    QCoro::Task<> refresh() override { co_return; }

    // The waiting fetch resumes from the event loop: the answer has arrived when these return.
    void answer(int index, QList<AppReleaseNote> notes)
    {
        emit answered(index, notes);
        settle();
    }
    void fail(int index)
    {
        emit answered(index, std::nullopt);
        settle();
    }
    // Several passes, because a coroutine resumed in one pass may post events that only the next
    // one delivers.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

signals:
    void answered(int index, std::optional<QList<AppReleaseNote>> notes);
};

QStringList versionsOf(const WhatsNewState &page)
{
    QStringList versions;
    for (const AppReleaseNote &note : page.notes())
        versions << note.version;
    return versions;
}

} // namespace

// The updates page: paging, the segment switch, folding, headings and install chips.
class TestWhatsNewState : public QObject
{
    Q_OBJECT

private slots:
    // The reply to the abandoned request arrives last, so a page that simply took the newest
    // arrival would show 1.0 instead of 2.0.
    void aLateReplyAfterASegmentSwitchIsDropped()
    {
        // Declared before the page, so it is destroyed after it and the pointer given to attach()
        // stays valid for the page's whole life.
        HeldReleaseSource source;
        WhatsNewState page;
        page.attach(&source);
        // No events have run yet: attach() itself must start the fetch.
        QCOMPARE(source.fetches.size(), 1);
        QCOMPARE(source.fetches.at(0).platform, std::optional<QString>(QStringLiteral("macos")));
        // WHEN "All apps" is chosen while the first page still loads, and the all-apps page answers first
        page.setAllApps(true);
        QCOMPARE(source.fetches.size(), 2);
        QCOMPARE(source.fetches.at(1).platform, std::optional<QString>());
        source.answer(1, {releaseNote(QStringLiteral("2.0"), 20, QStringLiteral("2024-03-01T12:00:00Z"), QStringLiteral("ios"))});
        source.answer(0, {releaseNote(QStringLiteral("1.0"), 10, QStringLiteral("2024-02-01T12:00:00Z"))});
        // THEN only the all-apps result shows
        QCOMPARE(versionsOf(page), QStringList{"2.0"});
        // The dropped reply must not leave the page loading, nor may it bring back a footer of its
        // own.
        QVERIFY(!page.loading());
        QCOMPARE(page.footer(), QString());
    }

    // A full page of forty cannot tell whether older notes exist, so the page offers more and
    // learns from the empty reply that the list has ended. That reply is neither a failure nor an
    // empty history.
    void exactlyFortyThenAnEmptyPage()
    {
        HeldReleaseSource source;
        WhatsNewState page;
        page.attach(&source);
        source.answer(0, datedNotes(40));
        QCOMPARE(page.noteCount(), 40);
        QCOMPARE(page.footer(), QStringLiteral("more"));
        page.showOlder();
        QCOMPARE(source.fetches.size(), 2);
        // The next page is asked for by the live time of the oldest note shown, here 39 days
        // before the newest.
        QCOMPARE(source.fetches.at(1).before, page.notes().constLast().liveAt);
        source.answer(1, {});
        QCOMPARE(page.noteCount(), 40);
        QCOMPARE(page.footer(), QString());
        QVERIFY(!page.failed());
    }

    void fortyThenFive()
    {
        HeldReleaseSource source;
        WhatsNewState page;
        page.attach(&source);
        source.answer(0, datedNotes(40));
        page.showOlder();
        // Five notes are fewer than a full page, so the list ends without a further fetch.
        source.answer(1, datedNotes(5, 40));
        QCOMPARE(page.noteCount(), 45);
        // Ungrouped notes give one row each, so the row count must match the note count after the
        // second page is added too.
        QCOMPARE(page.entries()->count(), 45);
        QCOMPARE(page.footer(), QString());
    }

    void aFailureKeepsWhatWasLoadedAndTryAgainStartsOver()
    {
        HeldReleaseSource source;
        WhatsNewState page;
        page.attach(&source);
        source.answer(0, datedNotes(40));
        page.showOlder();
        source.fail(1);
        QCOMPARE(page.noteCount(), 40);
        QCOMPARE(page.footer(), QStringLiteral("failed"));
        page.tryAgain();
        // Trying again drops the cursor and clears the forty notes before any reply comes, so
        // fetch 2 is a first page and not a repeat of the failed one.
        QCOMPARE(source.fetches.at(2).before, std::optional<QDateTime>());
        QCOMPARE(page.noteCount(), 0);
        QCOMPARE(page.footer(), QStringLiteral("loading"));
        source.answer(2, {});
        // An empty first page says so in the footer, unlike an empty later page, which leaves the
        // footer blank.
        QCOMPARE(page.footer(), QStringLiteral("empty"));
    }

    // The 39 dated notes and the undated one make a full page, so more is offered. The last note
    // has no live time to page from, so showOlder() sends no request and ends the list.
    void aLastNoteWithoutALiveTimeEndsTheList()
    {
        HeldReleaseSource source;
        WhatsNewState page;
        page.attach(&source);
        QList<AppReleaseNote> notes = datedNotes(39);
        notes.append(releaseNote(QStringLiteral("0.9"), 1, {}));
        source.answer(0, notes);
        QCOMPARE(page.footer(), QStringLiteral("more"));
        page.showOlder();
        QCOMPARE(source.fetches.size(), 1);
        QCOMPARE(page.footer(), QString());
    }

    void notesOfAGroupFoldIntoTheirFirst()
    {
        const QList<AppReleaseNote> notes{
            releaseNote("3.0", 30, "2024-03-20T12:00:00Z", "macos", "g1"),
            releaseNote("1.1", 11, "2024-03-19T12:00:00Z", "web"),
            releaseNote("3.0", 300, "2024-03-18T12:00:00Z", "ios", "g1"),
            releaseNote("3.0", 3000, "2024-03-17T12:00:00Z", "android", "g1"),
            releaseNote("1.0", 10, "2024-03-16T12:00:00Z", {}),
        };
        // Five notes become three entries: the g1 notes at positions 0, 2 and 3 merge into
        // position 0, while 1.1 and 1.0 keep their order behind it.
        const QList<ReleaseEntry> all = foldReleaseNotes(notes, true);
        QCOMPARE(all.size(), 3);
        // The entry keeps the first note of the group, build 30, and takes only the platforms from
        // the later ones, in list order.
        QCOMPARE(all.at(0).note.build, std::optional<qint64>(30));
        QCOMPARE(all.at(0).platforms, (QStringList{"macos", "ios", "android"}));
        QCOMPARE(all.at(1).note.version, QStringLiteral("1.1"));
        // A note without a platform still holds one place in the list, an empty string, which then
        // yields no chip.
        QCOMPARE(all.at(2).platforms, QStringList{QString()});
        const AppLocalizations &en = lookupAppLocalizations(QStringLiteral("en"));
        QCOMPARE(releasePlatformChips(all.at(0), en), (QStringList{"Mac", "iPhone", "Android"}));
        QCOMPARE(releasePlatformChips(all.at(1), lookupAppLocalizations(QStringLiteral("my"))), QStringList{"ဝဘ်"});
        QCOMPARE(releasePlatformChips(all.at(2), en), QStringList());
        // Outside all apps nothing folds, even with group ids present, and the entries carry no
        // platforms.
        const QList<ReleaseEntry> mine = foldReleaseNotes(notes, false);
        QCOMPARE(mine.size(), 5);
        QVERIFY(mine.at(0).platforms.isEmpty());
    }

    void theInstallStatus_data()
    {
        QTest::addColumn<std::optional<qint64>>("noteBuild");
        QTest::addColumn<QString>("noteVersion");
        QTest::addColumn<QString>("notePlatform");
        QTest::addColumn<bool>("allApps");
        QTest::addColumn<std::optional<qint64>>("installedBuild");
        QTest::addColumn<QString>("installedVersion");
        QTest::addColumn<ReleaseInstallStatus>("status");
        using S = ReleaseInstallStatus;
        const std::optional<qint64> none;
        QTest::newRow("build 120 on 118") << std::optional<qint64>(120) << "1.5" << "macos" << false
                                          << std::optional<qint64>(118) << "1.4" << S::readyToInstall;
        QTest::newRow("build 118 on 118") << std::optional<qint64>(118) << "1.4" << "macos" << false
                                          << std::optional<qint64>(118) << "1.4" << S::installed;
        QTest::newRow("an older build") << std::optional<qint64>(100) << "1.2" << "macos" << false
                                        << std::optional<qint64>(118) << "1.4" << S::none;
        // Without a note build the versions decide: 1.4 equals the installed 1.4.
        QTest::newRow("same version, no note build") << none << "1.4" << "macos" << false << std::optional<qint64>(118)
                                                     << "1.4" << S::installed;
        // With one build missing and the versions different, nothing shows which is newer, so no
        // chip is given.
        QTest::newRow("another version, no installed build") << std::optional<qint64>(120) << "1.5" << "macos" << false
                                                             << none << "1.4" << S::none;
        // Build 120 is above 118, but it belongs to another platform than the macos key passed in,
        // so the numbers are not comparable.
        QTest::newRow("another platform in all apps") << std::optional<qint64>(120) << "1.5" << "ios" << true
                                                      << std::optional<qint64>(118) << "1.4" << S::none;
        QTest::newRow("this platform in all apps") << std::optional<qint64>(120) << "1.5" << "macos" << true
                                                   << std::optional<qint64>(118) << "1.4" << S::readyToInstall;
        // Equal builds are not enough: an empty installed version gives no status at all.
        QTest::newRow("installed version unknown") << std::optional<qint64>(118) << "1.4" << "macos" << false
                                                   << std::optional<qint64>(118) << "" << S::none;
    }
    void theInstallStatus()
    {
        QFETCH(std::optional<qint64>, noteBuild);
        QFETCH(QString, noteVersion);
        QFETCH(QString, notePlatform);
        QFETCH(bool, allApps);
        QFETCH(std::optional<qint64>, installedBuild);
        QFETCH(QString, installedVersion);
        QFETCH(ReleaseInstallStatus, status);
        AppUpdateInfo info;
        info.installedBuild = installedBuild;
        info.installedVersion = installedVersion;
        const ReleaseEntry entry{releaseNote(noteVersion, noteBuild, {}, notePlatform), {notePlatform}};
        QCOMPARE(releaseInstallStatus(entry, allApps, QStringLiteral("macos"), info), status);
        // Every row is run again without install information, which must give none whatever the
        // note says.
        QCOMPARE(releaseInstallStatus(entry, allApps, QStringLiteral("macos"), std::nullopt), ReleaseInstallStatus::none);
    }

    void monthHeadingsGoWhereTheMonthChanges()
    {
        HeldReleaseSource source;
        WhatsNewState page;
        page.attach(&source);
        // The dates lie at noon and well inside their months, so no time zone can move a note into
        // another month. The last note has no date.
        source.answer(0, {releaseNote("1.3", 13, "2024-03-20T12:00:00Z"), releaseNote("1.2", 12, "2024-03-05T12:00:00Z"),
                          releaseNote("1.1", 11, "2024-02-10T12:00:00Z"), releaseNote("1.0", 10, {})});
        const QList<QVariantMap> &rows = page.entries()->rows();
        QCOMPARE(rows.size(), 4);
        QStringList headings;
        QList<bool> shown;
        for (const QVariantMap &row : rows) {
            headings << row.value("heading").toString();
            shown << row.value("hasHeading").toBool();
        }
        QCOMPARE(headings, (QStringList{"MARCH 2024", "", "FEBRUARY 2024", ""}));
        // The undated note differs from February and so opens a section of its own, whose heading
        // is shown but has no text.
        QCOMPARE(shown, (QList<bool>{true, false, true, true}));
        // Without a date the line is the version alone, with no separator left behind.
        QCOMPARE(rows.at(3).value("versionLine").toString(), QStringLiteral("1.0"));
        QCOMPARE(rows.at(0).value("versionLine").toString(), QStringLiteral("1.3 · Mar 20, 2024"));
        const QString burmese = releaseMonthHeading(QDateTime::fromString("2024-03-20T12:00:00Z", Qt::ISODate), "my");
        QVERIFY2(burmese.contains(QStringLiteral("2024")), qPrintable(burmese));
    }
};

// Supplies the core application whose event loop settle() runs; no window system is needed.
QTEST_GUILESS_MAIN(TestWhatsNewState)
#include "tst_whats_new_state.moc"
