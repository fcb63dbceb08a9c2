/*
 * The home tab's decisions are checked in two layers. Free functions turn counts, loading flags
 * and sessions into the body to show, the composer's visibility, the header line and the card
 * texts, and ChatSessionListModel turns a list of sessions into rows with day sections and preview
 * pages. Whether the user has notes has three answers, and the unknown one matters in both the
 * body and the composer checks. The model is driven through setSessions first and setPreviews
 * after, with signal spies telling an append from a full reset.
 */
#include "core/l10n/current_app_locale.h"
#include "features/chat/chat_home_rules.h"
#include "features/chat/chat_session_list_model.h"

#include <QSignalSpy>
#include <QTest>

using namespace corvella;

namespace {

// The creation time is set equal to the last message time, so grouping by either would give the
// same day; the default title is there for slots that do not care about it.
ChatSession homeSession(const QString &id, const QDateTime &last, const QString &title = QStringLiteral("Plans"))
{
    ChatSession session;
    session.id = id;
    session.title = title;
    session.lastMessageAt = Timestamp::fromDateTime(last);
    session.createdAt = session.lastMessageAt;
    return session;
}

} // namespace

// The two enums travel through the test tables as QVariant values, which needs them known to the
// meta-type system. The macro has to stand outside any namespace, hence the full names.
Q_DECLARE_METATYPE(corvella::ChatHasNotes)
Q_DECLARE_METATYPE(corvella::ChatHomeBody)

// What the Ask AI tab shows from its counts and lists, and how its cards are grouped and named.
class TestChatHomeRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setCurrentAppLocale(QStringLiteral("en")); }

    void hasNotesTrustsTheCountThenTheList_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("loaded");
        QTest::addColumn<ChatHasNotes>("hasNotes");
        // -1: not known yet.
        QTest::newRow("count known, none") << 0 << 5 << ChatHasNotes::no;
        // A known count decides alone, whatever the list says: 3 gives yes with no list loaded,
        // and 0 in the row above gives no despite five loaded notes. The list is asked only when
        // the count is missing.
        QTest::newRow("count known, some") << 3 << -1 << ChatHasNotes::yes;
        QTest::newRow("only the list, loaded empty") << -1 << 0 << ChatHasNotes::no;
        QTest::newRow("only the list, with notes") << -1 << 2 << ChatHasNotes::yes;
        QTest::newRow("neither") << -1 << -1 << ChatHasNotes::unknown;
    }
    void hasNotesTrustsTheCountThenTheList()
    {
        QFETCH(int, count);
        QFETCH(int, loaded);
        QFETCH(ChatHasNotes, hasNotes);
        // The table uses plain ints, so a negative number is turned into an empty optional here.
        // Zero must not be, since "none" and "not known" lead to different answers.
        QCOMPARE(chatHasNotes(count < 0 ? std::nullopt : std::optional<qint64>(count),
                              loaded < 0 ? std::nullopt : std::optional(loaded)),
                 hasNotes);
    }

    void bodyWaitsForConversationsThatMayStillCome_data()
    {
        QTest::addColumn<bool>("loading");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<int>("sessions");
        QTest::addColumn<bool>("hasMore");
        QTest::addColumn<ChatHasNotes>("hasNotes");
        QTest::addColumn<ChatHomeBody>("body");
        QTest::newRow("first load") << true << false << 0 << false << ChatHasNotes::yes << ChatHomeBody::skeleton;
        QTest::newRow("failed") << false << true << 0 << false << ChatHasNotes::yes << ChatHomeBody::error;
        // With no sessions and the notes still unknown, it is too early to call the tab empty, so
        // the skeleton stays. The same holds in the next row while further pages may bring
        // conversations.
        QTest::newRow("empty, notes unknown") << false << false << 0 << false << ChatHasNotes::unknown << ChatHomeBody::skeleton;
        QTest::newRow("a page of documents only") << false << false << 0 << true << ChatHasNotes::yes << ChatHomeBody::skeleton;
        QTest::newRow("no page remains") << false << false << 0 << false << ChatHasNotes::yes << ChatHomeBody::empty;
        // Once there are conversations they are shown, even if the notes are unknown and more
        // pages remain.
        QTest::newRow("conversations") << false << false << 3 << true << ChatHasNotes::unknown << ChatHomeBody::list;
    }
    void bodyWaitsForConversationsThatMayStillCome()
    {
        QFETCH(bool, loading);
        QFETCH(bool, failed);
        QFETCH(int, sessions);
        QFETCH(bool, hasMore);
        QFETCH(ChatHasNotes, hasNotes);
        QFETCH(ChatHomeBody, body);
        QCOMPARE(chatHomeBody(loading, failed, sessions, hasMore, hasNotes), body);
    }

    void composerAndEarlyPaging()
    {
        // A known answer about notes outweighs the sessions: "no" hides the composer even with
        // four of them. Only while it is unknown does an existing conversation count as a sign
        // that the composer is useful.
        QVERIFY(chatHomeShowsComposer(ChatHasNotes::yes, 0));
        QVERIFY(!chatHomeShowsComposer(ChatHasNotes::no, 4));
        QVERIFY(chatHomeShowsComposer(ChatHasNotes::unknown, 1));
        QVERIFY(!chatHomeShowsComposer(ChatHasNotes::unknown, 0));
        // A next page is fetched early when few conversations are listed: 5 is few enough, 8 is
        // not. With no page left the answer is no, even for an empty list.
        QVERIFY(chatHomePagesEarly(5, true));
        QVERIFY(!chatHomePagesEarly(8, true));
        QVERIFY(!chatHomePagesEarly(0, false));
    }

    void headerLineByNoteCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("line");
        // An unknown count and a count of 0 give the same general line, so no number appears
        // before it is known.
        QTest::newRow("unknown") << -1 << "Chat with your notes";
        QTest::newRow("0") << 0 << "Chat with your notes";
        QTest::newRow("1") << 1 << "Ask anything about your note";
        QTest::newRow("12") << 12 << "Ask anything across your 12 notes";
    }
    void headerLineByNoteCount()
    {
        QFETCH(int, count);
        QFETCH(QString, line);
        QCOMPARE(chatHomeHeaderLine(count < 0 ? std::nullopt : std::optional<qint64>(count)), line);
    }

    void scopeLabelAndTitle_data()
    {
        QTest::addColumn<QString>("scope");
        QTest::addColumn<QString>("firstNote");
        QTest::addColumn<int>("noteCount");
        QTest::addColumn<QString>("label");
        QTest::newRow("all") << "all" << "Budget" << 3 << "All notes";
        QTest::newRow("one note") << "selected" << "Budget" << 1 << "Budget";
        // The label names the first note and counts the others: three notes give "+2". Without a
        // first name, as in the next row, a general text stands in.
        QTest::newRow("three notes") << "selected" << "Budget" << 3 << "Budget +2";
        QTest::newRow("no first note") << "selected" << "" << 2 << "Selected notes";
    }
    void scopeLabelAndTitle()
    {
        QFETCH(QString, scope);
        QFETCH(QString, firstNote);
        QFETCH(int, noteCount);
        QFETCH(QString, label);
        // The title is three spaces, to show that a blank title counts as missing and the card is
        // called "New conversation".
        ChatSession session = homeSession(QStringLiteral("s"), QDateTime::currentDateTime(), QStringLiteral("   "));
        session.scope = scope;
        session.noteCount = noteCount;
        // An empty column means that the session has no first note, so the field is left as the
        // session was created and not set to an empty name.
        if (!firstNote.isEmpty())
            session.firstNoteName = firstNote;
        QCOMPARE(chatSessionScopeLabel(session), label);
        QCOMPARE(chatSessionCardTitle(session), QStringLiteral("New conversation"));
    }

    // GIVEN two conversations either side of the last local midnight THEN they stand under "Yesterday" and
    // "Today", newest day first, each card with its page of previews.
    void cardsAreGroupedByLocalDay()
    {
        const QDateTime now(QDate(2026, 5, 14), QTime(10, 0));
        // Both times are fixed, and the two sessions lie 60 seconds either side of midnight. Only
        // two minutes separate them, so grouping by elapsed time instead of calendar day would put
        // them together.
        const QDateTime midnight(QDate(2026, 5, 14), QTime(0, 0));
        QList<ChatSession> sessions{homeSession(QStringLiteral("after"), midnight.addSecs(60)),
                                    homeSession(QStringLiteral("before"), midnight.addSecs(-60))};
        // These 31 older sessions bring the total to 33, enough to pass the page limit.
        // Subtracting i seconds keeps them newest first, like the two before them.
        for (int i = 0; i < 31; ++i)
            sessions.append(homeSession(QStringLiteral("old%1").arg(i), midnight.addDays(-3).addSecs(-i)));
        ChatSessionListModel model;
        model.setSessions(sessions, now);
        QCOMPARE(model.rowCount(), 33);
        QCOMPARE(model.rows().at(0).sectionLabel, QStringLiteral("Today"));
        QVERIFY(model.rows().at(0).today);
        QCOMPARE(model.rows().at(1).sectionLabel, QStringLiteral("Yesterday"));
        QCOMPARE(model.rows().at(1).sectionKey, QStringLiteral("2026-05-13"));
        // A page holds 30 rows: index 29 is the last on page 0 and index 30 the first on page 1,
        // so 33 rows need two pages.
        QCOMPARE(model.rows().at(29).pageIndex, 0);
        QCOMPARE(model.rows().at(30).pageIndex, 1);
        QCOMPARE(model.pages(), (QList<int>{0, 1}));
    }

    void aNewPageAppendsRowsAndPreviewsReachTheirPage()
    {
        const QDateTime now = QDateTime::currentDateTime();
        QList<ChatSession> sessions{homeSession(QStringLiteral("a"), now), homeSession(QStringLiteral("b"), now.addSecs(-10))};
        ChatSessionListModel model;
        model.setSessions(sessions, now);
        // The spies are attached after the first setSessions, so the signals from filling the
        // empty model are not counted.
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        sessions.append(homeSession(QStringLiteral("c"), now.addSecs(-20)));
        model.setSessions(sessions, now);
        // The new list begins with the rows already shown, so only "c" is inserted. A reset would
        // make an attached view drop its state.
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(reset.size(), 0);
        // Previews arrive for one page, keyed by session id, with raw markdown as the value. The
        // model finds the row for "b" and gives out the text without the asterisks; "a" has no
        // entry and stays empty.
        model.setPreviews(0, {{QStringLiteral("b"), QStringLiteral("**Friday** it is.")}});
        QVERIFY(!changed.isEmpty());
        QCOMPARE(model.data(model.index(1), ChatSessionListModel::PreviewRole).toString(), QStringLiteral("Friday it is."));
        QCOMPARE(model.data(model.index(0), ChatSessionListModel::PreviewRole).toString(), QString());
        // A conversation gone from the middle starts the list over.
        sessions.removeAt(1);
        model.setSessions(sessions, now);
        // The spy has counted since the first fill, so a total of 1 means that this removal caused
        // the only reset.
        QCOMPARE(reset.size(), 1);
        QCOMPARE(model.rowCount(), 2);
    }
};

QTEST_MAIN(TestChatHomeRules)
#include "tst_chat_home_rules.moc"
