/*
 * Checks the new-post form against a fake that holds each creation until the test answers it,
 * together with a drafts store that the test can read directly. The form is given its drafts,
 * owner and types before it opens, because opening is when it picks a type and takes up a kept
 * draft. One long test then walks a single form through refusal, no id, failure and success, so
 * each step starts from the state the last one left.
 */
#include "stub_community_service.h"
#include "features/community/qml/new_thread_model.h"

#include "await_task.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace corvella;

namespace {

// Makes threads when the test says so: with an id, without one, or failing.
class HeldThreadMaker final : public QObject, public test::StubCommunityService
{
    Q_OBJECT
public:
    // Counts calls as they begin, not threads made, so a submit that should have been ignored
    // shows up at once.
    int created = 0;
    QString lastType;
    QString lastTitle;

    // An answer of "fail" throws, an empty one returns no id, and any other text becomes the new
    // thread's id. Answers carry no index, so one would finish all the waiting calls together.
    QCoro::Task<std::optional<QString>> createThread(QString, QString title, QString type) override
    {
        ++created;
        lastType = type;
        lastTitle = title;
        const QString answer = co_await qCoro(this, &HeldThreadMaker::answered);
        if (answer == QLatin1String("fail"))
            throw std::runtime_error("503 Service Unavailable");
        if (answer.isEmpty())
            co_return std::nullopt;
        co_return answer;
    }
    // Needs a call already waiting, as the signal is not kept for later. The passes after it let
    // the form take in the result.
    void answer(const QString &id)
    {
        emit answered(id);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

signals:
    void answered(const QString &id);
};

} // namespace

// The new-post form: which type it starts with, the draft it keeps, the blank check and what a post does.
class TestNewThreadModel : public QObject
{
    Q_OBJECT

private slots:
    // The order of choice is the draft's type, then the route's, then the first enabled one, each
    // passed over when it is not enabled. "news" is not among the enabled types, so it ends at
    // "discussion", the head of the list.
    void theTypeItStartsWith_data()
    {
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QString>("routeType");
        QTest::addColumn<QString>("draftType");
        QTest::addColumn<QString>("chosen");
        const QStringList all{"discussion", "question", "request", "showcase"};
        QTest::newRow("the route's type") << all << "question" << "" << "question";
        QTest::newRow("news from the route") << all << "news" << "" << "discussion";
        QTest::newRow("a route type not enabled") << QStringList{"request", "showcase"} << "question" << "" << "request";
        QTest::newRow("a draft's type wins") << all << "question" << "showcase" << "showcase";
        QTest::newRow("a draft type no longer enabled") << QStringList{"question"} << "question" << "showcase" << "question";
    }

    void theTypeItStartsWith()
    {
        QFETCH(QStringList, enabled);
        QFETCH(QString, routeType);
        QFETCH(QString, draftType);
        CommunityDrafts drafts;
        // Stored under the same owner the form gets, since drafts are looked up by owner.
        if (!draftType.isEmpty())
            drafts.setNewPost(QStringLiteral("ada"), {draftType, QStringLiteral("Kept title"), QStringLiteral("Kept body")});
        NewThreadModel form;
        form.useDrafts(drafts);
        form.setOwner(QStringLiteral("ada"));
        form.setMemberTypes(enabled);
        form.setInitialType(routeType);
        form.open();
        QTEST(form.type(), "chosen");
        // The title is restored even in the last row, where the draft's own type had to be given
        // up.
        QCOMPARE(form.title(), draftType.isEmpty() ? QString() : QStringLiteral("Kept title"));
    }

    void postingMakesTheThreadOnce()
    {
        HeldThreadMaker service;
        CommunityDrafts drafts;
        NewThreadModel form;
        form.useService(service);
        form.useDrafts(drafts);
        form.setOwner(QStringLiteral("ada"));
        form.setInitialType(QStringLiteral("request"));
        form.open();
        QSignalSpy created(&form, &NewThreadModel::created);

        // A blank title is refused before anything is sent.
        form.setTitle(QStringLiteral("   "));
        form.setDetails(QStringLiteral("Body"));
        QVERIFY(!form.checkFilled());
        QCOMPARE(form.errorText(), QStringLiteral("Add a title and some detail."));
        // Submitting repeats the blank check itself, so a caller that skips checkFilled() still
        // sends nothing.
        form.submit();
        QCOMPARE(service.created, 0);
        // The draft is kept as typed.
        QCOMPARE(drafts.newPost(QStringLiteral("ada"))->body, QStringLiteral("Body"));

        // No id back: the form says so and stays.
        form.setTitle(QStringLiteral(" Dark mode "));
        form.submit();
        QVERIFY(form.submitting());
        QVERIFY(form.errorText().isEmpty());
        // The first submit is still waiting, so this one is ignored and the count stays 1.
        form.submit();
        QCOMPARE(service.created, 1);
        service.answer(QString());
        QVERIFY(!form.submitting());
        QCOMPARE(form.errorText(), QStringLiteral("Could not create the post."));
        // The draft survives an answer without an id, so the text is there for another try.
        QVERIFY(drafts.newPost(QStringLiteral("ada")));

        // A failure is shown in the form.
        form.submit();
        service.answer(QStringLiteral("fail"));
        QVERIFY(!form.errorText().isEmpty());
        QVERIFY(form.errorText() != QStringLiteral("Could not create the post."));

        // Made: the draft goes and no later change brings it back.
        form.submit();
        // The title typed with a space at each end is sent trimmed.
        QCOMPARE(service.lastTitle, QStringLiteral("Dark mode"));
        QCOMPARE(service.lastType, QStringLiteral("request"));
        service.answer(QStringLiteral("t-1"));
        QCOMPARE(created.count(), 1);
        QCOMPARE(created.first().first().toString(), QStringLiteral("t-1"));
        QCOMPARE(drafts.newPost(QStringLiteral("ada")), std::nullopt);
        // Earlier in this test setting the details wrote the draft; after success the same call
        // must not.
        form.setDetails(QStringLiteral("More"));
        QCOMPARE(drafts.newPost(QStringLiteral("ada")), std::nullopt);
    }

    void theTitleStopsAt160()
    {
        NewThreadModel form;
        form.open();
        // 200 characters go in and 160 stay. The form has no service or drafts here, and typing
        // works without them.
        form.setTitle(QString(200, QLatin1Char('t')));
        QCOMPARE(form.title().size(), 160);
    }
};

QTEST_GUILESS_MAIN(TestNewThreadModel)
#include "tst_new_thread_model.moc"
