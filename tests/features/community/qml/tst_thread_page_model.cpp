/*
 * Checks the thread page model's loading, voting, replying, marking, reporting and deleting
 * against a fake community that logs calls and holds most writes until they are released by name.
 * A test fills in the thread and replies, opens the page, acts on the model, looks at the state
 * shown while the write is pending, then releases it and looks again. The data handed to the model
 * is whatever the fake holds at the moment of the read, so changing it before a release decides
 * what the following reload sees. The drafts store is shared with the test, which lets it check
 * what remains after a post, a failure or a closed page.
 */
#include "stub_community_service.h"
#include "features/community/qml/thread_page_model.h"

#include "domain/community/community_drafts.h"
#include "domain/community/community_state_error.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <stdexcept>

using namespace corvella;

namespace {

// The id is fixed at t1, the same one the page is opened with and its reply drafts are kept under.
CommunityThread pageThread(const QString &type, const QString &author, qint64 votes = 0)
{
    CommunityThread thread;
    thread.id = QStringLiteral("t1");
    thread.authorId = author;
    thread.type = type;
    thread.title = QStringLiteral("How do I export?");
    thread.voteCount = votes;
    return thread;
}

CommunityReply pageReply(const QString &id, const QString &author, bool answer = false, qint64 votes = 0)
{
    CommunityReply reply;
    reply.id = id;
    reply.authorId = author;
    reply.isAnswer = answer;
    reply.voteCount = votes;
    return reply;
}

// Runs the event loop several times, so that work queued by one pass can be handled in a later
// one.
void settlePage()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// A thread and its replies as the test sets them. Writes (votes, replies, marks, deletes) and, when `holdReads`
// is on, the reads wait for the test: `release(name, "ok" or a failure)`; the name is the target or the call.
class HeldCommunity final : public QObject, public test::StubCommunityService
{
    Q_OBJECT
public:
    // Empty stands for a thread that does not exist, which is a normal answer and not a failure.
    std::optional<CommunityThread> thread;
    QList<CommunityReply> replies;
    // Ids of threads and replies together, since a vote is looked up by its target's id.
    QSet<QString> votes;
    bool holdReads = false;
    // Each entry is a verb and its target or text, written when the call starts, so tests can see
    // a request that has not finished yet.
    QStringList calls;

    // The only read that can be held. Replies and votes answer at once even with holdReads on, so
    // holding this one is what delays a load.
    QCoro::Task<std::optional<CommunityThread>> fetchThread(QString) override
    {
        calls << QStringLiteral("fetchThread");
        const QString gate = QStringLiteral("load");
        if (holdReads)
            co_await held(gate);
        // A copy: returning the member would move it out.
        const std::optional<CommunityThread> found = thread;
        co_return found;
    }
    QCoro::Task<QList<CommunityReply>> fetchReplies(QString) override
    {
        const QList<CommunityReply> found = replies;
        co_return found;
    }
    // Returns the whole set whatever ids were asked for.
    QCoro::Task<QSet<QString>> fetchMyVotes(QStringList) override
    {
        const QSet<QString> found = votes;
        co_return found;
    }
    // The gate is the target's own id, so votes on two targets can be pending together and be
    // finished separately, in either order.
    QCoro::Task<> setVote(QString targetId, QString, bool on) override
    {
        calls << (on ? QStringLiteral("vote ") : QStringLiteral("unvote ")) + targetId;
        co_await held(targetId);
    }
    QCoro::Task<> createReply(QString body, QString) override
    {
        calls << QStringLiteral("reply ") + body;
        const QString gate = QStringLiteral("reply");
        co_await held(gate);
    }
    QCoro::Task<> markAnswer(QString replyId) override
    {
        calls << QStringLiteral("mark ") + replyId;
        const QString gate = QStringLiteral("mark");
        co_await held(gate);
    }
    // Does not wait, so a report needs only the event loop and no release.
    QCoro::Task<> report(QString reason, QString targetId, QString targetType) override
    {
        calls << QStringLiteral("report %1 %2 [%3]").arg(targetType, targetId, reason);
        co_return;
    }
    QCoro::Task<> deleteReply(QString id) override
    {
        calls << QStringLiteral("delete ") + id;
        const QString gate = QStringLiteral("delete");
        co_await held(gate);
    }
    // Uses the same gate name and log text as deleting a reply; the two differ only by the id that
    // is logged.
    QCoro::Task<> deleteThread(QString id) override
    {
        calls << QStringLiteral("delete ") + id;
        const QString gate = QStringLiteral("delete");
        co_await held(gate);
    }
    QCoro::Task<> incrementView(QString id) override
    {
        calls << QStringLiteral("view ") + id;
        co_return;
    }

    // Does something only if a call is waiting on that name, because the signal is not remembered.
    // An outcome other than "ok" or "state" becomes the text of the exception thrown.
    void release(const QString &name, const QString &outcome = QStringLiteral("ok"))
    {
        emit released(name, outcome);
        settlePage();
    }

signals:
    void released(const QString &name, const QString &outcome);

private:
    // The name is taken by value so that it lives in the coroutine for as long as it waits. All
    // the held calls wake on each release, and those with another name go back to waiting.
    QCoro::Task<> held(QString name)
    {
        for (;;) {
            const auto [which, outcome] = co_await qCoro(this, &HeldCommunity::released);
            if (which != name)
                continue;
            // Raises the typed error, which the page tells apart from a general failure when it
            // words its message.
            if (outcome == QLatin1String("state"))
                throw CommunityStateError("community: reply not deleted");
            if (outcome != QLatin1String("ok"))
                throw std::runtime_error(outcome.toStdString());
            co_return;
        }
    }
};

// A page with its own service and drafts. Both are declared before the model, so they are
// destroyed after it. The model sits behind a pointer so that a test can close the page early
// while the other two live on.
struct OpenedPage
{
    HeldCommunity service;
    CommunityDrafts drafts;
    std::unique_ptr<ThreadPageModel> model = std::make_unique<ThreadPageModel>();

    explicit OpenedPage(const QString &member = QStringLiteral("ada"))
    {
        model->useService(service);
        model->useDrafts(drafts);
        // An empty name leaves the member unset, which is how a signed-out reader is made.
        if (!member.isEmpty())
            model->setMember(member);
        model->setThreadId(QStringLiteral("t1"));
    }
    // Completes the component by hand, as no QML engine is there to do it, and lets the load
    // finish. The service's thread and replies have to be filled in before this.
    void open()
    {
        model->componentComplete();
        settlePage();
    }
    QVariant row(int at, ThreadPageModel::Role role) const { return model->data(model->index(at), role); }
};

} // namespace

// The thread page's decisions: loading, optimistic votes, replying, marking the answer, reporting and deleting.
class TestThreadPageModel : public QObject
{
    Q_OBJECT

private slots:
    // The fake holds no thread, so the page ends neither loading nor in error, just without a
    // thread, and the view is counted all the same.
    void openingCountsOneViewEvenForAMissingThread()
    {
        OpenedPage page;
        page.open();
        QVERIFY(!page.model->loading());
        QVERIFY(!page.model->found());
        QVERIFY(!page.model->hasError());
        QCOMPARE(page.service.calls.count(QStringLiteral("view t1")), 1);
        // A retry counts nothing more.
        page.model->retry();
        settlePage();
        QCOMPARE(page.service.calls.count(QStringLiteral("view t1")), 1);
    }

    void theReplyCountFollowsTheLoadedReplies_data()
    {
        QTest::addColumn<int>("replies");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << "No replies yet";
        QTest::newRow("one") << 1 << "1 reply";
        QTest::newRow("several") << 3 << "3 replies";
    }

    void theReplyCountFollowsTheLoadedReplies()
    {
        QFETCH(int, replies);
        OpenedPage page;
        page.service.thread = pageThread(QStringLiteral("discussion"), QStringLiteral("bo"));
        // The thread's own count of 40 disagrees with the rows, so a text such as "3 replies" can
        // come only from the loaded list.
        page.service.thread->replyCount = 40;
        for (int i = 0; i < replies; ++i)
            page.service.replies << pageReply(QStringLiteral("r%1").arg(i), QStringLiteral("bo"));
        page.open();
        QTEST(page.model->replyCountText(), "text");
        // Nobody's profile came back: the author shows as "Member" with a nameless avatar.
        QCOMPARE(page.model->threadAuthor().value(QStringLiteral("name")).toString(), QStringLiteral("Member"));
        QCOMPARE(page.model->threadAuthor().value(QStringLiteral("avatarName")).toString(), QString());
    }

    void aReloadWhileAVoteIsInFlightKeepsTheLocalState()
    {
        OpenedPage page;
        page.service.thread = pageThread(QStringLiteral("discussion"), QStringLiteral("bo"), 4);
        page.service.replies = {pageReply(QStringLiteral("r1"), QStringLiteral("bo"), false, 2)};
        page.open();

        // Shown at once, before the service answers: 4 votes and one more make 5.
        page.model->toggleVote(QStringLiteral("thread"), QStringLiteral("t1"));
        QCOMPARE(page.model->threadVotes(), 5);
        QVERIFY(page.model->threadVoted());
        QVERIFY(!page.model->canVote(QStringLiteral("t1")));
        // A reload that knows nothing of the vote yet leaves the target in flight alone...
        page.model->retry();
        // Checked before the reload settles as well, since starting one must not free a target
        // whose vote is still pending.
        QVERIFY(!page.model->canVote(QStringLiteral("t1")));
        settlePage();
        // The service still says 4 and no vote of mine, yet 5 stays on screen because the target
        // is in flight.
        QCOMPARE(page.model->threadVotes(), 5);
        QVERIFY(page.model->threadVoted());
        // ...and one after the vote landed brings the new count, the offset gone.
        page.service.release(QStringLiteral("t1"));
        // The service now counts the vote itself. Were the local offset still added, the page
        // would show 6.
        page.service.thread->voteCount = 5;
        page.service.votes = {QStringLiteral("t1")};
        page.model->retry();
        settlePage();
        QCOMPARE(page.model->threadVotes(), 5);
        QVERIFY(page.model->threadVoted());
    }

    void votesGoOneRequestPerTargetAndAFailureRevertsOnlyItsTarget()
    {
        OpenedPage page;
        page.service.thread = pageThread(QStringLiteral("discussion"), QStringLiteral("bo"), 0);
        page.service.replies = {pageReply(QStringLiteral("r1"), QStringLiteral("bo"), false, 0)};
        page.service.votes = {QStringLiteral("r1")};
        page.open();
        QSignalSpy toasts(page.model.get(), &ThreadPageModel::toast);

        page.model->toggleVote(QStringLiteral("thread"), QStringLiteral("t1"));
        QVERIFY(!page.model->canVote(QStringLiteral("t1")));
        // The vote on t1 is pending, so this second toggle is dropped and is not queued as an
        // un-vote.
        page.model->toggleVote(QStringLiteral("thread"), QStringLiteral("t1"));
        // Another target goes at the same time; a vote taken back from a loaded 0 never shows below 0.
        page.model->toggleVote(QStringLiteral("reply"), QStringLiteral("r1"));
        // The filter matches any entry containing "vote", so it catches "unvote" too and shows
        // that exactly two requests went out.
        QCOMPARE(page.service.calls.filter(QStringLiteral("vote")), (QStringList{"vote t1", "unvote r1"}));
        // The loaded count is 0 although r1 carries my vote. Taking that away would give -1, and
        // the row shows 0.
        QCOMPARE(page.row(0, ThreadPageModel::VotesRole).toInt(), 0);
        QVERIFY(!page.row(0, ThreadPageModel::VotedRole).toBool());

        // The failure puts t1 back to 0 and unvoted with one toast, while r1, still pending, keeps
        // its un-vote.
        page.service.release(QStringLiteral("t1"), QStringLiteral("503 Service Unavailable"));
        QCOMPARE(page.model->threadVotes(), 0);
        QVERIFY(!page.model->threadVoted());
        QCOMPARE(toasts.count(), 1);
        QCOMPARE(toasts.first().first().toBool(), false);
        QVERIFY(!page.row(0, ThreadPageModel::VotedRole).toBool());
        // The success frees r1 for voting again and adds no toast, so the count stays at the one
        // from the failure.
        page.service.release(QStringLiteral("r1"));
        QVERIFY(page.model->canVote(QStringLiteral("r1")));
        QVERIFY(!page.row(0, ThreadPageModel::VotedRole).toBool());
        QCOMPARE(toasts.count(), 1);
    }

    // The offer needs three things together: the thread is a question, its author is the member,
    // here "ada", and this reply is not the answer yet. Each of the last three rows breaks one of
    // them.
    void markAnswerIsOffered_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("author");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("offered");
        QTest::newRow("my question") << "question" << "ada" << false << true;
        QTest::newRow("my question's answer") << "question" << "ada" << true << false;
        QTest::newRow("someone's question") << "question" << "bo" << false << false;
        QTest::newRow("my discussion") << "discussion" << "ada" << false << false;
    }

    void markAnswerIsOffered()
    {
        QFETCH(QString, type);
        QFETCH(QString, author);
        QFETCH(bool, accepted);
        OpenedPage page;
        page.service.thread = pageThread(type, author);
        page.service.replies = {pageReply(QStringLiteral("r1"), QStringLiteral("bo"), accepted)};
        page.open();
        QTEST(page.row(0, ThreadPageModel::MarkableRole).toBool(), "offered");
    }

    void signedOutNothingIsMine()
    {
        OpenedPage page(QString{});
        // The author is the name used for the member elsewhere; with nobody signed in it still
        // must not count as mine.
        page.service.thread = pageThread(QStringLiteral("question"), QStringLiteral("ada"));
        page.service.replies = {pageReply(QStringLiteral("r1"), QStringLiteral("ada"))};
        page.open();
        QVERIFY(!page.model->mine());
        QVERIFY(!page.row(0, ThreadPageModel::MineRole).toBool());
        QVERIFY(!page.row(0, ThreadPageModel::MarkableRole).toBool());
    }

    void oneMarkAtATime()
    {
        OpenedPage page;
        page.service.thread = pageThread(QStringLiteral("question"), QStringLiteral("ada"));
        page.service.replies = {pageReply(QStringLiteral("r1"), QStringLiteral("bo")), pageReply(QStringLiteral("r2"), QStringLiteral("cy"))};
        page.open();
        QSignalSpy toasts(page.model.get(), &ThreadPageModel::toast);
        page.model->markAnswer(QStringLiteral("r2"));
        // One mark is already waiting, so this one is dropped: the pending id stays r2 and a
        // single call is logged.
        page.model->markAnswer(QStringLiteral("r1"));
        QCOMPARE(page.model->marking(), QStringLiteral("r2"));
        QCOMPARE(page.service.calls.filter(QStringLiteral("mark")), QStringList{"mark r2"});
        // The answer comes first after the reload.
        page.service.replies = {pageReply(QStringLiteral("r2"), QStringLiteral("cy"), true), pageReply(QStringLiteral("r1"), QStringLiteral("bo"))};
        page.service.release(QStringLiteral("mark"));
        QVERIFY(page.model->marking().isEmpty());
        QCOMPARE(page.row(0, ThreadPageModel::IdRole).toString(), QStringLiteral("r2"));
        QVERIFY(page.row(0, ThreadPageModel::AnswerRole).toBool());
        // A toast's second value is its text; the first is whether it reports a success.
        QCOMPARE(toasts.last().at(1).toString(), QStringLiteral("Marked as the answer"));
    }

    void theComposerKeepsItsDraft()
    {
        OpenedPage page;
        // Kept under member and thread together, and stored before the page opens so that opening
        // finds it.
        page.drafts.setReply(QStringLiteral("ada"), QStringLiteral("t1"), QStringLiteral("Half written"));
        page.service.thread = pageThread(QStringLiteral("discussion"), QStringLiteral("bo"));
        page.open();
        QCOMPARE(page.model->composerText(), QStringLiteral("Half written"));
        QVERIFY(page.model->canPost());
        // Blank text cannot be posted, and the stored draft reads back as empty.
        page.model->setComposerText(QStringLiteral("   "));
        QVERIFY(!page.model->canPost());
        QCOMPARE(page.drafts.reply(QStringLiteral("ada"), QStringLiteral("t1")), QString());
        // 4100 characters are cut to the model's own limit, so the test follows that constant if
        // it changes.
        page.model->setComposerText(QString(4100, QLatin1Char('x')));
        QCOMPARE(page.model->composerText().size(), ThreadPageModel::kReplyLimit);
    }

    void aReplyPostedClearsItsDraftAndFailureKeepsIt()
    {
        OpenedPage page;
        page.service.thread = pageThread(QStringLiteral("discussion"), QStringLiteral("bo"));
        page.open();
        QSignalSpy posted(page.model.get(), &ThreadPageModel::replyPosted);
        page.model->setComposerText(QStringLiteral("  Hello\n"));
        page.model->postReply();
        // The first post is still waiting, so only one reply is logged.
        page.model->postReply();
        QCOMPARE(page.service.calls.filter(QStringLiteral("reply")), QStringList{"reply Hello"});
        page.service.release(QStringLiteral("reply"), QStringLiteral("503 Service Unavailable"));
        // What was sent was trimmed to "Hello", but the composer keeps the text exactly as typed,
        // spaces and line break included, ready for the retry below.
        QCOMPARE(page.model->composerText(), QStringLiteral("  Hello\n"));
        QVERIFY(!page.drafts.reply(QStringLiteral("ada"), QStringLiteral("t1")).isEmpty());
        QVERIFY(!page.model->posting());

        page.model->postReply();
        page.service.release(QStringLiteral("reply"));
        QCOMPARE(page.model->composerText(), QString());
        QCOMPARE(page.drafts.reply(QStringLiteral("ada"), QStringLiteral("t1")), QString());
        QCOMPARE(posted.count(), 1);
        QVERIFY(!page.model->posting());
    }

    void thePageClosedWhileAReplyPosts()
    {
        OpenedPage page;
        page.service.thread = pageThread(QStringLiteral("discussion"), QStringLiteral("bo"));
        page.open();
        page.model->setComposerText(QStringLiteral("Hello"));
        page.model->postReply();
        // Destroys the model while its post is suspended in the service. Service and drafts live
        // on in the page object, so the reply can still finish.
        page.model.reset();
        // The reply lands after the page went: the draft goes, and nothing of the page is touched.
        page.service.release(QStringLiteral("reply"));
        QCOMPARE(page.drafts.reply(QStringLiteral("ada"), QStringLiteral("t1")), QString());
        // The one fetch is from opening the page; with the model gone, the finished reply starts
        // no reload.
        QCOMPARE(page.service.calls.count(QStringLiteral("fetchThread")), 1);
    }

    void theReportReason_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        // Spaces and line breaks go at both ends, while the space between the words stays.
        QTest::newRow("trimmed") << "  spam link \n" << "spam link";
        QTest::newRow("blank") << "   " << "";
        // 520 characters are cut to 500; the reason is shortened and the report is still sent.
        QTest::newRow("over the limit") << QString(520, QLatin1Char('r')) << QString(500, QLatin1Char('r'));
    }

    void theReportReason()
    {
        QFETCH(QString, typed);
        OpenedPage page;
        page.service.thread = pageThread(QStringLiteral("discussion"), QStringLiteral("bo"));
        page.open();
        QSignalSpy toasts(page.model.get(), &ThreadPageModel::toast);
        // r9 is not among the loaded replies, and the report goes out by type and id regardless.
        page.model->report(QStringLiteral("reply"), QStringLiteral("r9"), typed);
        settlePage();
        QFETCH(QString, sent);
        QCOMPARE(page.service.calls.filter(QStringLiteral("report")), QStringList{QStringLiteral("report reply r9 [%1]").arg(sent)});
        QCOMPARE(toasts.last().at(1).toString(), QStringLiteral("Reported. Thanks for flagging."));
    }

    // Only a success takes the row away. The typed error gets its own text; for the other failure
    // the empty toast column means that any text but that one is accepted.
    void deletingAReply_data()
    {
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("rowsLeft");
        QTest::addColumn<QString>("toast");
        QTest::newRow("deleted") << "ok" << 1 << "Deleted";
        QTest::newRow("no row of mine") << "state" << 2 << "Couldn't delete. Try again.";
        QTest::newRow("another failure") << "boom" << 2 << "";
    }

    void deletingAReply()
    {
        QFETCH(QString, outcome);
        OpenedPage page;
        page.service.thread = pageThread(QStringLiteral("discussion"), QStringLiteral("bo"));
        page.service.replies = {pageReply(QStringLiteral("r1"), QStringLiteral("ada")), pageReply(QStringLiteral("r2"), QStringLiteral("bo"))};
        page.open();
        QSignalSpy toasts(page.model.get(), &ThreadPageModel::toast);
        // The reload afterwards waits, so the row is seen gone before it.
        page.service.holdReads = true;
        page.model->remove(QStringLiteral("reply"), QStringLiteral("r1"));
        page.service.release(QStringLiteral("delete"), outcome);
        QTEST(page.model->rowCount(), "rowsLeft");
        QFETCH(QString, toast);
        // Each outcome, success or failure, gives exactly one toast.
        QCOMPARE(toasts.count(), 1);
        if (!toast.isEmpty())
            QCOMPARE(toasts.first().at(1).toString(), toast);
        else
            QVERIFY(toasts.first().at(1).toString() != QStringLiteral("Couldn't delete. Try again."));
        // Lets a waiting reload finish before the page is torn down; if none is waiting, the
        // signal reaches nobody.
        page.service.release(QStringLiteral("load"));
    }

    void deletingTheThreadDropsItsDraftAndLeaves()
    {
        OpenedPage page;
        page.service.thread = pageThread(QStringLiteral("discussion"), QStringLiteral("ada"));
        page.open();
        // Typing stores the draft under ada and t1, so there is something for the deletion to
        // drop.
        page.model->setComposerText(QStringLiteral("Unsent"));
        QSignalSpy left(page.model.get(), &ThreadPageModel::threadDeleted);
        page.model->remove(QStringLiteral("thread"), QStringLiteral("t1"));
        page.service.release(QStringLiteral("delete"));
        // Leaving is announced once, after the service confirmed the deletion.
        QCOMPARE(left.count(), 1);
        QCOMPARE(page.drafts.reply(QStringLiteral("ada"), QStringLiteral("t1")), QString());
    }
};

QTEST_GUILESS_MAIN(TestThreadPageModel)
#include "tst_thread_page_model.moc"
