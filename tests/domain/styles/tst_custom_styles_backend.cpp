/*
 * Drives the custom styles notifier against a running test backend and compares three views of
 * each change: the returned style, the list the notifier holds and the rows stored on the server.
 * A StyleWorld is one signed-in user with their own client and notifiers. Tests wait for the first
 * load before they write, and use the service key for changes that must bypass the notifier. The
 * backend is shared by the whole class and reset before each test, so no rows carry over.
 */
#include "style_world.h"

#include <stdexcept>

using namespace corvella;
using namespace corvella::test;

namespace {

QStringList customIdsOf(const QList<UserStyle> &styles)
{
    QStringList ids;
    for (const UserStyle &style : styles)
        ids << style.id;
    return ids;
}

// Runs the step and returns the message of the std::exception it throws, or an empty string when
// it finishes. An empty result therefore means the step succeeded, and exceptions of other types
// pass through to the caller.
QString failureText(const std::function<void()> &step)
{
    try {
        step();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
    return QString();
}

} // namespace

// Custom styles at the stand-in: the writes reach it and the held list without a reload, and each user reaches
// only their own.
class TestCustomStylesBackend : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_backend.start()); }
    void init() { QVERIFY(m_backend.reset()); }

    void createTakesTheNextSortOrder_data()
    {
        QTest::addColumn<QList<int>>("existing");
        QTest::addColumn<int>("expected");
        QTest::newRow("none yet") << QList<int>{} << 0;
        // The next order is the highest plus one, here 4 + 1 = 5. Neither the count (3) nor the
        // last row's order (2) would give that.
        QTest::newRow("0, 4 and 2") << QList<int>{0, 4, 2} << 5;
    }

    void createTakesTheNextSortOrder()
    {
        QFETCH(QList<int>, existing);
        StyleWorld world(m_backend);
        for (const int order : existing) {
            // These rows are stored before the notifier is first read, so its first load must find
            // them.
            const QJsonObject row{{"user_id", world.userId}, {"name", QStringLiteral("S%1").arg(order)}, {"sort_order", order}};
            QVERIFY(m_backend.requestJson("POST", "/rest/v1/user_styles", row, m_backend.serviceKey()).status < 300);
        }
        UserStyleLibraryNotifier &library = world.library();
        Q_UNUSED(library);
        UserCustomStylesNotifier &custom = world.custom();
        // Reading the notifier starts an asynchronous load; comparing the size any earlier could
        // see an empty list.
        QTRY_VERIFY(!custom.state().isLoading());
        QCOMPARE(custom.styles().size(), existing.size());

        const UserStyle created = awaitTask(custom.create(QString(), QStringLiteral("MEDIUM"), QStringLiteral("Mine"),
                                                          QStringLiteral("Write warmly.")));

        QTEST(created.sortOrder, "expected");
        QCOMPARE(created.userId, world.userId);
        // No wait stands between the create and this line, so the notifier must have put the new
        // style at the end of its list by the time the task finishes.
        QCOMPARE(custom.styles().last(), created);
        QCOMPARE(world.storedRows("user_styles").size(), existing.size() + 1);
    }

    void editKeepsThePlaceAndDeleteRemoves()
    {
        StyleWorld world(m_backend);
        UserCustomStylesNotifier &custom = world.custom();
        QTRY_VERIFY(!custom.state().isLoading());
        const UserStyle first = awaitTask(custom.create("", "LOW", "First", "One."));
        const UserStyle second = awaitTask(custom.create("", "LOW", "Second", "Two."));

        // The style edited is the first of two, so an edit that moved it to the end would show up
        // in the order below.
        const UserStyle edited = awaitTask(custom.edit(first.id, "Now described", "HIGH", "First again", "One more."));

        QCOMPARE(customIdsOf(custom.styles()), (QStringList{first.id, second.id}));
        QCOMPARE(custom.styles().first().name, QStringLiteral("First again"));
        QCOMPARE(edited.level, QStringLiteral("HIGH"));
        QCOMPARE(world.storedRows("user_styles").first().toObject().value("description").toString(), QStringLiteral("Now described"));

        awaitTask(custom.deleteStyle(first.id));
        QCOMPARE(customIdsOf(custom.styles()), QStringList{second.id});
        QCOMPARE(world.storedRows("user_styles").size(), 1);
    }

    void editingAStyleDeletedMeanwhileFailsAndKeepsTheList()
    {
        StyleWorld world(m_backend);
        UserCustomStylesNotifier &custom = world.custom();
        QTRY_VERIFY(!custom.state().isLoading());
        const UserStyle style = awaitTask(custom.create("", "MEDIUM", "Gone soon", "Text."));
        // Deletes the row behind the notifier's back, so the held list still shows a style the
        // server no longer has.
        QVERIFY(m_backend.requestJson("DELETE", "/rest/v1/user_styles?id=eq." + style.id, QJsonValue(), m_backend.serviceKey()).status < 300);

        const QString failure = failureText([&] { awaitTask(custom.edit(style.id, "", "LOW", "Renamed", "Text.")); });

        QVERIFY(!failure.isEmpty());
        // A failed edit changes nothing locally: the list still holds the style with its old name,
        // even though its row is gone.
        QCOMPARE(custom.styles(), QList<UserStyle>{style});
    }

    void anotherUsersIdIsRefusedByTheAccessRules()
    {
        StyleWorld bob(m_backend, QStringLiteral("bob@example.com"));
        StyleWorld ada(m_backend);
        const QJsonObject row{{"user_id", bob.userId}, {"name", "Planted"}, {"prompt_instruction", "x"}};
        // Both inserts go through Ada's client but name Bob as the owner. They skip the notifiers,
        // so the refusal has to come from the server's row rules and not from a check in the app.
        PostgrestQuery insert = ada.client->from(QStringLiteral("user_styles"));
        insert.insert(row);
        PostgrestQuery library = ada.client->from(QStringLiteral("user_style_library"));
        library.insert(QJsonObject{{"user_id", bob.userId}, {"style_template_id", "email"}});

        // The query is executed inside the step, since the server's refusal surfaces as an
        // exception from awaitTask.
        QVERIFY(failureText([&] { awaitTask(insert.execute()); }).contains(QLatin1String("row-level security")));
        QVERIFY(failureText([&] { awaitTask(library.execute()); }).contains(QLatin1String("row-level security")));
        QVERIFY(bob.storedRows("user_styles").isEmpty());
    }

    void eachUserSeesOnlyTheirOwnAndSigningOutEmpties()
    {
        StyleWorld ada(m_backend);
        StyleWorld bob(m_backend, QStringLiteral("bob@example.com"));
        UserCustomStylesNotifier &adas = ada.custom();
        QTRY_VERIFY(!adas.state().isLoading());
        const UserStyle mine = awaitTask(adas.create("", "MEDIUM", "Ada's", "Text."));

        // Bob's notifier is first read after Ada's style is stored, so his empty list means her
        // row was filtered out, not that it had yet to be written.
        UserCustomStylesNotifier &bobs = bob.custom();
        QTRY_VERIFY(!bobs.state().isLoading());
        QVERIFY(bobs.styles().isEmpty());
        // Bob cannot change Ada's style even by its id.
        QVERIFY(!failureText([&] { awaitTask(bobs.edit(mine.id, "", "LOW", "Taken", "x")); }).isEmpty());
        // Unlike the edit, deleting a row Bob cannot reach raises no error. The proof is therefore
        // Ada's row still being there afterwards.
        awaitTask(bobs.deleteStyle(mine.id));
        QCOMPARE(ada.storedRows("user_styles").size(), 1);

        awaitTask(ada.client->auth().signOut());
        // The list empties in reaction to the sign-out, possibly after signOut itself has
        // finished, so it is polled.
        QTRY_VERIFY(adas.styles().isEmpty());
        // Without a user a create ends in std::logic_error, which sets it apart from a request the
        // server turned down.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, awaitTask(adas.create("", "MEDIUM", "Late", "x")));
    }

private:
    BackendFixture m_backend;
};

QTEST_GUILESS_MAIN(TestCustomStylesBackend)
#include "tst_custom_styles_backend.moc"
