/*
 * Checks the community thread list, tabs, guide list and post page models by handing them a fake
 * service and reading back what they then show. Thread reads suspend inside the fake until a test
 * answers them by index, so a test decides which of two overlapping reads finishes first and
 * whether it fails. Guide and post reads never suspend, so their outcome is ready as soon as the
 * fake is called. Answering also runs the event loop, which lets the assertions that follow see
 * the settled model. Time texts, badges and guide cards need no service and are checked through
 * plain function calls.
 */
#include "core/l10n/app_localizations.h"
#include "core/services/app_config.h"
#include "stub_community_service.h"
#include "features/community/qml/community_screen_model.h"
#include "features/community/qml/community_texts.h"
#include "features/community/qml/guide_list_model.h"
#include "features/community/qml/learn_post_model.h"
#include "features/community/qml/thread_list_model.h"

#include "await_task.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QJsonArray>
#include <QTest>

#include <stdexcept>

using namespace corvella;

namespace {

const AppLocalizations &englishCatalogue() { return lookupAppLocalizations(QStringLiteral("en")); }
const AppLocalizations &burmeseCatalogue() { return lookupAppLocalizations(QStringLiteral("my")); }

// The id doubles as the title, so one string describes a thread. The defaults give an open
// discussion active right now; the badge test overrides type and status.
CommunityThread threadOf(const QString &id, const QString &type = QStringLiteral("discussion"), const QString &status = QStringLiteral("open"))
{
    CommunityThread thread;
    thread.id = id;
    thread.type = type;
    thread.status = status;
    thread.title = id;
    thread.lastActivityAt = QDateTime::currentDateTime();
    return thread;
}

// A service whose reads wait until the test answers them, in any order; guides and posts answer at once.
class HeldCommunityService final : public QObject, public test::StubCommunityService
{
    Q_OBJECT
public:
    // The window one request asked for, kept so a test can check both how many rows were wanted
    // and where they start.
    struct Read {
        int limit = 0;
        int offset = 0;
    };
    // In order of request. A read's position here is the index that answer() takes, and entries
    // stay after they are answered, so indexes never shift.
    QList<Read> reads;
    // Empty means nothing was ever cached, which is different from a cached empty list.
    std::optional<QList<GuidePost>> cachedGuides;
    // While this is empty, fetchGuides fails; a test sets it to let the next read succeed.
    std::optional<QList<GuidePost>> guidesAnswer;
    // One row per language of the same post; an empty array stands for a post that does not exist.
    QJsonArray postRows;
    QStringList viewsCounted;

    // Each waiting read wakes on every answer and goes back to waiting when the index is not its
    // own. With reads 1 and 2 pending, answering 2 resumes both: 2 returns its threads and 1 loops
    // round to wait again. The type is ignored, so what comes back depends on the test alone.
    QCoro::Task<QList<CommunityThread>> fetchThreads(QString, int limit, int offset) override
    {
        // Taken before the append, so the first read gets 0 and the index matches its entry in the
        // list.
        const int index = int(reads.size());
        reads.append({limit, offset});
        for (;;) {
            const auto [answered, threads] = co_await qCoro(this, &HeldCommunityService::answered);
            if (answered != index)
                continue;
            // No list at all means failure; an empty list would be a successful read of nothing.
            if (!threads)
                throw std::runtime_error("503 Service Unavailable");
            co_return *threads;
        }
    }
    // The read must already be waiting: a signal is not stored, so an answer given too early is
    // lost and the read stays suspended.
    void answer(int index, std::optional<QList<CommunityThread>> threads)
    {
        emit answered(index, threads);
        // Several passes, so that work queued during one pass can still run in a later one before
        // the test goes on to its assertions.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    // Nothing is awaited here, so the guides or the exception are ready when the call returns and
    // guide tests need no event loop.
    QCoro::Task<QList<GuidePost>> fetchGuides(QString) override
    {
        if (!guidesAnswer)
            throw std::runtime_error("503 Service Unavailable");
        // Copied into a local so that the stored answer stays whole for a later read.
        const QList<GuidePost> guides = *guidesAnswer;
        co_return guides;
    }
    std::optional<QList<GuidePost>> lastGuides(const QString &) const override { return cachedGuides; }
    // An exact language match wins over order; failing that, the first row stands in, and with no
    // rows the result is empty. Asked for "en" with only a "my" row, it returns the "my" row.
    QCoro::Task<std::optional<QJsonObject>> fetchPost(QString, QString language) override
    {
        std::optional<QJsonObject> first;
        for (const QJsonValue &row : std::as_const(postRows)) {
            if (row.toObject().value(QStringLiteral("locale")).toString() == language)
                co_return row.toObject();
            if (!first)
                first = row.toObject();
        }
        co_return first;
    }
    void incrementPostView(const QString &postId) override { viewsCounted << postId; }

signals:
    // Reaches all the reads that are waiting at that moment, which is why each compares the index.
    void answered(int index, std::optional<QList<CommunityThread>> threads);
};

// Ids run from first to first + count - 1, so ranges can be made to touch or overlap:
// threadsFrom(29, 30) gives t29 to t58 and shares just t29 with threadsFrom(0, 30).
QList<CommunityThread> threadsFrom(int first, int count)
{
    QList<CommunityThread> threads;
    for (int i = first; i < first + count; ++i)
        threads.append(threadOf(QStringLiteral("t%1").arg(i)));
    return threads;
}

// The title doubles as the slug. The counts default to zero, which makes a guide with neither
// video nor document.
GuidePost guideOf(const QString &title, qint64 videos = 0, qint64 seconds = 0, qint64 documents = 0)
{
    GuidePost post;
    post.slug = title;
    post.title = title;
    post.videos = videos;
    post.videoSeconds = seconds;
    post.documents = documents;
    return post;
}

} // namespace

// The community screen's models over a service the test answers: thread lists, tabs, guides and a post.
class TestCommunityLists : public QObject
{
    Q_OBJECT

private slots:
    void timeAgoSteps_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("burmese");
        // A negative age puts the time ten minutes after now; it reads as the present, not as a
        // minus figure.
        QTest::newRow("a time ahead") << qint64(-600) << "just now" << "အခုလေးတင်";
        QTest::newRow("59 seconds") << qint64(59) << "just now" << "အခုလေးတင်";
        QTest::newRow("59 minutes") << qint64(59 * 60) << "59m ago" << "59 မိနစ်က";
        QTest::newRow("24 hours") << qint64(24 * 3600) << "1d ago" << "1 ရက်က";
        // 82800 + 3599 = 86399 seconds, one short of a day, so hours are rounded down and the day
        // step has not begun.
        QTest::newRow("23 hours") << qint64(23 * 3600 + 3599) << "23h ago" << "23 နာရီက";
        QTest::newRow("29 days") << qint64(29 * 86400) << "29d ago" << "29 ရက်က";
    }

    // The same now is used for both the moment and the comparison, so the time the test itself
    // takes cannot push a row over a step.
    void timeAgoSteps()
    {
        QFETCH(qint64, secondsAgo);
        const QDateTime now = QDateTime::currentDateTime();
        QTEST(timeAgo(englishCatalogue(), now.addSecs(-secondsAgo), now), "english");
        QTEST(timeAgo(burmeseCatalogue(), now.addSecs(-secondsAgo), now), "burmese");
    }

    // At 30 days the text turns from an age into a date, one day past the last row of the table
    // above. December 20 less 30 days is November 20 of the same year, so no year is shown; a
    // moment in the year before carries its year.
    void timeAgoDates()
    {
        const QDateTime now(QDate(2026, 12, 20), QTime(10, 0));
        QCOMPARE(timeAgo(englishCatalogue(), now.addDays(-30), now), QStringLiteral("Nov 20"));
        // Just the day at the end is compared, which leaves the month name before it unchecked.
        QCOMPARE(timeAgo(burmeseCatalogue(), now.addDays(-30), now).endsWith(QStringLiteral(" 20 ရက်")), true);
        QCOMPARE(timeAgo(englishCatalogue(), QDateTime(QDate(2025, 12, 19), QTime(10, 0)), now), QStringLiteral("Dec 19, 2025"));
    }

    // A status earns a badge with its matching type alone: planned on a request, answered on a
    // question. The pinned badge comes before the status badge.
    void badgesByTypeAndStatus_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("pinned");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("a planned request") << "request" << "planned" << false << QStringList{"Planned"};
        QTest::newRow("an open request") << "request" << "open" << false << QStringList();
        QTest::newRow("an answered request") << "request" << "answered" << false << QStringList();
        QTest::newRow("an answered question") << "question" << "answered" << false << QStringList{"Answered"};
        QTest::newRow("a pinned answered question") << "question" << "answered" << true << QStringList{"Pinned", "Answered"};
        QTest::newRow("a planned discussion") << "discussion" << "planned" << false << QStringList();
    }

    void badgesByTypeAndStatus()
    {
        QFETCH(QString, type);
        QFETCH(QString, status);
        QFETCH(bool, pinned);
        CommunityThread thread = threadOf(QStringLiteral("t"), type, status);
        thread.pinned = pinned;
        QStringList labels;
        // Labels are collected in the order the badges come, so the comparison checks their order
        // as well as their presence.
        for (const QVariant &badge : threadBadges(englishCatalogue(), thread))
            labels << badge.toMap().value(QStringLiteral("label")).toString();
        QTEST(labels, "labels");
    }

    void aRefreshReadsAsManyAsAreShown()
    {
        // GIVEN 75 threads shown after two more pages
        HeldCommunityService service;
        // Declared after the service and therefore destroyed before it, so the service outlives
        // the model that was given it.
        ThreadListModel list;
        list.useService(service);
        list.setType(QStringLiteral("discussion"));
        list.refresh();
        service.answer(0, threadsFrom(0, 30));
        QVERIFY(list.hasMore());
        list.loadMore();
        // A page that repeats a shown thread does not show it twice; has-more counts the page as read.
        QList<CommunityThread> second = threadsFrom(29, 30);
        // 30 shown plus 30 read less the repeated t29 makes 59. The answer was a full 30, so more
        // is still expected although only 29 rows were added.
        service.answer(1, second);
        QCOMPARE(list.count(), 59);
        QVERIFY(list.hasMore());
        list.loadMore();
        // t59 to t74 are 16 threads, which brings the list to 75; an answer this short ends the
        // paging.
        service.answer(2, threadsFrom(59, 16));
        QCOMPARE(list.count(), 75);
        QVERIFY(!list.hasMore());
        // The page started at 59, the number of threads shown, and not at 60, the number of rows
        // read.
        QCOMPARE(service.reads.at(2).offset, 59);
        // WHEN it is pulled down THEN one read of 75 from the start
        list.refresh();
        QCOMPARE(service.reads.at(3).limit, 75);
        QCOMPARE(service.reads.at(3).offset, 0);
        service.answer(3, threadsFrom(0, 75));
        // The refresh asked for 75 and got 75, so the list again expects more, even though the
        // short page had settled that there was none.
        QVERIFY(list.hasMore());
    }

    // The reads are numbered in the order they start: first load 0, retry 1, refresh 2, page 3,
    // repeated page 4.
    void failuresKeepWhatIsShown()
    {
        HeldCommunityService service;
        ThreadListModel list;
        list.useService(service);
        list.setType(QStringLiteral("question"));
        // A failed first load is the list's error; a retry clears it until the answer.
        list.refresh();
        service.answer(0, std::nullopt);
        QVERIFY(list.hasError());
        QVERIFY(!list.loaded());
        list.retry();
        QVERIFY(!list.hasError());
        service.answer(1, threadsFrom(0, 30));
        QCOMPARE(list.count(), 30);
        // A failed refresh keeps the list silently; a failed page offers "Show more".
        list.refresh();
        service.answer(2, std::nullopt);
        QVERIFY(!list.hasError());
        QCOMPARE(list.count(), 30);
        list.loadMore();
        QVERIFY(list.loadingMore());
        // A second request while a page is loading sends nothing, so the total stays at 4 reads,
        // indexes 0 to 3.
        list.loadMore();
        QCOMPARE(service.reads.size(), 4);
        service.answer(3, std::nullopt);
        QVERIFY(list.loadFailed());
        QVERIFY(list.moreRow());
        // Loading more again is also how a failed page is retried. Its 2 threads make 32 and,
        // being fewer than a full page, take the "Show more" row away.
        list.loadMore();
        service.answer(4, threadsFrom(30, 2));
        QCOMPARE(list.count(), 32);
        QVERIFY(!list.moreRow());
    }

    void aRefreshAndAPageFinishingInEitherOrder()
    {
        HeldCommunityService service;
        ThreadListModel list;
        list.useService(service);
        list.setType(QStringLiteral("discussion"));
        list.refresh();
        service.answer(0, threadsFrom(0, 30));
        // WHEN a page and a refresh run together and the refresh ends first
        list.loadMore();
        list.refresh();
        // The first load was 0, the page is 1 and the refresh 2. Answering 2 first leaves the page
        // read waiting, and its t30 to t59 are then added to the 30 refreshed threads.
        service.answer(2, threadsFrom(0, 30));
        service.answer(1, threadsFrom(30, 30));
        // THEN the page adds to the refreshed list
        QCOMPARE(list.count(), 60);
        // AND when the page ends first, the refresh that ends last sets the list
        list.loadMore();
        list.refresh();
        service.answer(3, threadsFrom(60, 30));
        QCOMPARE(list.count(), 90);
        // The refresh replaces the list and is not added to it, so 90 threads stay 90.
        service.answer(4, threadsFrom(0, 90));
        QCOMPARE(list.count(), 90);
        // The limit was fixed when the refresh started, with 60 shown, before the page brought the
        // list to 90. The fake hands back whatever it is given, so it can answer with more than
        // was asked for.
        QCOMPARE(service.reads.at(4).limit, 60);
    }

    void tabsStartOverOnlyWhenTheirKeysChange()
    {
        CommunityScreenModel screen;
        AppConfig config;
        config.learnEnabled = true;
        screen.setConfig(config);
        QCOMPARE(screen.tabKeys(), QStringLiteral("news|guides|discussion|question|request|showcase"));
        QCOMPARE(screen.tabs().at(1).toMap().value(QStringLiteral("guides")).toBool(), true);
        screen.setCurrentIndex(3);
        // Applying an equal configuration leaves the keys as they were, so the reader stays on the
        // tab at 3.
        screen.setConfig(config);
        QCOMPARE(screen.currentIndex(), 3);
        // The guides tab sits at index 1, so removing it moves what follows. The old index could
        // then point at a different tab, and the selection goes back to the first.
        config.learnEnabled = false;
        screen.setConfig(config);
        QCOMPARE(screen.currentIndex(), 0);
        QCOMPARE(screen.tabs().size(), 5);
    }

    void guideListStates()
    {
        HeldCommunityService service;
        // First opening with nothing cached: a failure is the list's error, not the stale notice.
        {
            // Lives in its own block, so this model is gone before the cache is filled for the
            // next case.
            GuideListModel guides;
            guides.useService(service);
            guides.open();
            QVERIFY(guides.hasError());
            QVERIFY(!guides.stale());
        }
        // With guides cached they show at once; a failed refresh keeps them under the notice.
        service.cachedGuides = QList<GuidePost>{guideOf(QStringLiteral("Earlier"))};
        GuideListModel guides;
        guides.useService(service);
        // guidesAnswer is still empty, so the refresh behind the cached guide fails, which is what
        // raises the stale notice.
        guides.open();
        QCOMPARE(guides.guides().size(), 1);
        QVERIFY(guides.stale());
        QVERIFY(!guides.hasError());
        service.guidesAnswer = QList<GuidePost>{guideOf(QStringLiteral("New")), guideOf(QStringLiteral("Other"))};
        // The new answer replaces the cached guide: 2 are shown, not 3.
        guides.retry();
        QVERIFY(!guides.stale());
        QCOMPARE(guides.guides().size(), 2);
    }

    void guideChips()
    {
        auto chipsOf = [](const GuidePost &post) {
            QStringList texts;
            for (const QVariant &chip : guideCardValues(post).value(QStringLiteral("chips")).toList())
                texts << chip.toMap().value(QStringLiteral("text")).toString();
            return texts;
        };
        // With videos but a length of 0 there is no duration to print, so the chip falls back to
        // "Watch video".
        QCOMPARE(chipsOf(guideOf(QStringLiteral("a"), 2, 0)), (QStringList{"Guide", "Watch video"}));
        // 95 seconds is 1 minute and 35 seconds, shown as "1:35"; the document adds "PDF" after
        // it.
        QCOMPARE(chipsOf(guideOf(QStringLiteral("a"), 1, 95, 1)), (QStringList{"Guide", "1:35", "PDF"}));
        GuidePost news = guideOf(QStringLiteral("n"));
        news.kind = QStringLiteral("announcement");
        QCOMPARE(chipsOf(news).first(), QStringLiteral("News"));
        // A guide with both a video and a document gets the film tile: the video takes precedence.
        QCOMPARE(guideCardValues(guideOf(QStringLiteral("v"), 1, 0, 1)).value(QStringLiteral("tile")).toString(), QStringLiteral("film"));
        GuidePost covered = guideOf(QStringLiteral("c"));
        covered.thumb = QStringLiteral("https://t");
        QCOMPARE(guideCardValues(covered).value(QStringLiteral("picture")).toString(), QStringLiteral("https://t"));
        // The cover image wins once it is set, although the thumbnail is still there.
        covered.coverImageUrl = QStringLiteral("https://c");
        QCOMPARE(guideCardValues(covered).value(QStringLiteral("picture")).toString(), QStringLiteral("https://c"));
    }

    void thePostPage_data()
    {
        QTest::addColumn<QJsonArray>("rows");
        QTest::addColumn<bool>("canGoBack");
        QTest::addColumn<bool>("learning");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("views");
        QTest::addColumn<bool>("browse");
        const QJsonObject en{{"id", "p-en"}, {"locale", "en"}, {"title", "Hello"}, {"kind", "announcement"}};
        const QJsonObject my{{"id", "p-my"}, {"locale", "my"}, {"title", "မင်္ဂလာပါ"}};
        QTest::newRow("the reader's language") << QJsonArray{en, my} << true << true << "Hello" << 1 << false;
        QTest::newRow("only another language") << QJsonArray{my} << true << true << "မင်္ဂလာပါ" << 1 << false;
        // The post is found and shown, but without an id there is nothing to count a view against.
        QTest::newRow("a row without an id") << QJsonArray{QJsonObject{{"locale", "en"}, {"title", "No id"}}} << true << true << "No id" << 0 << false;
        // The way to the guides is offered when three things meet: no post, no page to go back to,
        // and learning on. The two rows after this one each change one of the last two and lose
        // it.
        QTest::newRow("missing, first page, learning on") << QJsonArray() << false << true << "" << 0 << true;
        QTest::newRow("missing, first page, learning off") << QJsonArray() << false << false << "" << 0 << false;
        QTest::newRow("missing, pushed, learning on") << QJsonArray() << true << true << "" << 0 << false;
    }

    void thePostPage()
    {
        QFETCH(QJsonArray, rows);
        QFETCH(bool, canGoBack);
        QFETCH(bool, learning);
        HeldCommunityService service;
        service.postRows = rows;
        LearnPostModel post;
        post.useService(service);
        post.setLearnEnabled(learning);
        post.setCanGoBack(canGoBack);
        // The base ends in a slash and the shared address still has a single one before "learn".
        post.setWebBase(QStringLiteral("https://corvella.example/"));
        post.setSlug(QStringLiteral("clear-audio"));
        awaitTask(post.loaded());
        QTEST(post.title(), "title");
        QTEST(int(service.viewsCounted.size()), "views");
        QTEST(post.browseGuides(), "browse");
        QCOMPARE(post.found(), !rows.isEmpty());
        // Only the English row has a kind, and its title picks it out here; the announcement kind
        // is shown as "News".
        if (post.title() == QLatin1String("Hello")) {
            QCOMPARE(post.kindTitle(), QStringLiteral("News"));
            QCOMPARE(post.shareText(), QStringLiteral("Hello\nhttps://corvella.example/learn/clear-audio"));
        }
    }
};

// Makes a core application without a GUI, which the event passes above need. The moc file is
// included below it because classes with Q_OBJECT are defined in this source file itself.
QTEST_GUILESS_MAIN(TestCommunityLists)
#include "tst_community_lists.moc"
