// The ask card: its heading, and where a tapped prompt leads.
#include "core/l10n/app_localizations.h"
#include "features/home/home_ask.h"
#include "home_fixture.h"

#include <QTest>

using namespace corvella;
using corvella::testing::homeNow;

// Takes the pieces in order: heading, prompts, the lookup of today's conversation, and then the
// step that uses both prompt and lookup to pick a route.
class TestHomeAsk : public QObject
{
    Q_OBJECT

private:
    const AppLocalizations &en() { return lookupAppLocalizations(QStringLiteral("en")); }

    // The defaults describe a session that can be found again, a chat over all notes. A row passes
    // scope or kind only when that value is what should rule the session out.
    static AskSession session(const QString &id, const QString &title, const QDateTime &last,
                              const QString &scope = QStringLiteral("all"), const QString &kind = QStringLiteral("chat"))
    {
        return {id, title, scope, kind, last};
    }

private slots:
    void heading_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("heading");
        // Zero stands for both "not known yet" and "no notes", so this heading must not state a
        // number. One has its own wording without a digit, and the count appears from two upwards.
        QTest::newRow("unknown or none") << 0 << "Chat with your notes";
        QTest::newRow("one") << 1 << "Ask anything about your note";
        QTest::newRow("two") << 2 << "Ask anything across your 2 notes";
        QTest::newRow("many") << 40 << "Ask anything across your 40 notes";
    }
    void heading()
    {
        QFETCH(int, count);
        QFETCH(QString, heading);
        QCOMPARE(askHeading(en(), count), heading);
    }

    void promptsAreTheFirstThreeLibraryPrompts()
    {
        QStringList labels;
        // Each prompt has a short label for the card and a separate text to send; the text must
        // not be empty, or a tap would start a conversation with nothing to ask.
        for (const HomePrompt &prompt : homeAskPrompts(en())) {
            labels.append(prompt.label);
            QVERIFY(!prompt.prompt.isEmpty());
        }
        // The order matters too: the reopening test below takes the prompt at index 1 and speaks
        // of it as "Recent themes".
        QCOMPARE(labels, (QStringList{"What's on my plate?", "Recent themes", "Find connections"}));
    }

    void findsTodaysConversation_data()
    {
        const QDateTime now = homeNow();
        // 00:01 today and 23:59 yesterday lie on either side of local midnight, so the rows test
        // the calendar day and not an age of 24 hours.
        const QDateTime earlierToday(now.date(), QTime(0, 1), Qt::LocalTime);
        const QDateTime yesterday(now.date().addDays(-1), QTime(23, 59), Qt::LocalTime);
        QTest::addColumn<QList<AskSession>>("sessions");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("found");
        QTest::newRow("same label today") << QList<AskSession>{session("c1", "Recent themes", earlierToday)}
                                          << "Recent themes" << "c1";
        // Both sides are trimmed: the title has spaces at each end and the label has one in front.
        QTest::newRow("titles compared trimmed") << QList<AskSession>{session("c1", "  Recent themes ", earlierToday)}
                                                 << " Recent themes" << "c1";
        QTest::newRow("yesterday") << QList<AskSession>{session("c1", "Recent themes", yesterday)} << "Recent themes"
                                   << "";
        QTest::newRow("another label") << QList<AskSession>{session("c1", "Find connections", earlierToday)}
                                       << "Recent themes" << "";
        // Title and day match here and in the next row; only the kind, and then the scope, keeps
        // the session from being reused.
        QTest::newRow("a document conversation")
            << QList<AskSession>{session("c1", "Recent themes", earlierToday, "all", "document")} << "Recent themes" << "";
        QTest::newRow("over some notes only")
            << QList<AskSession>{session("c1", "Recent themes", earlierToday, "notes")} << "Recent themes" << "";
        // Without a last message the session cannot be placed on today, so it is not reused. It is
        // written out in full because the helper takes a plain date and time.
        QTest::newRow("no last message") << QList<AskSession>{{"c1", "Recent themes", "all", "chat", std::nullopt}}
                                         << "Recent themes" << "";
        // The trimmed label equals the empty title, yet nothing is found: a blank label must be
        // turned away before titles are compared.
        QTest::newRow("blank label") << QList<AskSession>{session("c1", "", earlierToday)} << "  " << "";
        // List order decides among the matches. c0 is skipped for being from yesterday, and c1
        // wins although c2 has the later last message.
        QTest::newRow("the first match")
            << QList<AskSession>{session("c0", "Recent themes", yesterday), session("c1", "Recent themes", earlierToday),
                                 session("c2", "Recent themes", now)}
            << "Recent themes" << "c1";
    }
    void findsTodaysConversation()
    {
        QFETCH(QList<AskSession>, sessions);
        QFETCH(QString, label);
        QFETCH(QString, found);
        const std::optional<AskSession> match = findTodaysAskSession(sessions, label, homeNow());
        // No match becomes an empty string, which is what the rows expect with "".
        QCOMPARE(match ? match->id : QString(), found);
    }

    void secondTapReopensTodayAndStartsAnewTomorrow()
    {
        // GIVEN a first tap on "Recent themes" that started a conversation of that title this morning
        const HomePrompt prompt = homeAskPrompts(en()).at(1);
        // The fixture's time has to leave at least eight hours in its local day, because the
        // second tap below comes 8 x 3600 s later and must still count as today.
        const QDateTime morning = homeNow();
        const AskStep first = askStep({}, prompt, morning);
        QCOMPARE(first.route, QStringLiteral("/conversation/new"));
        QCOMPARE(first.title, prompt.label);
        QCOMPARE(first.pendingPrompt, prompt.prompt);
        // A tapped prompt brings its own text, so the input does not take the focus, unlike the
        // composer step.
        QVERIFY(!first.autofocus);
        // Uses the title the first step handed out, not a literal. This ties the two halves
        // together: if a new conversation were titled other than by the prompt's label, the next
        // tap would not find it.
        const QList<AskSession> sessions{session("c7", *first.title, morning.addSecs(30))};

        // WHEN the prompt is tapped again later the same day
        const AskStep again = askStep(sessions, prompt, morning.addSecs(3600 * 8));
        // THEN the same conversation opens, with nothing sent again
        QCOMPARE(again.route, QStringLiteral("/conversation/c7"));
        // A pending prompt here would ask the same question a second time in the reopened
        // conversation.
        QVERIFY(!again.pendingPrompt);

        // WHEN it is tapped the next day
        const AskStep tomorrow = askStep(sessions, prompt, morning.addDays(1));
        // THEN a new conversation asks again
        QCOMPARE(tomorrow.route, QStringLiteral("/conversation/new"));
        // The list still holds c7, but its last message is now from the day before, so the lookup
        // passes it over and the prompt text goes out again.
        QCOMPARE(tomorrow.pendingPrompt, prompt.prompt);
    }

    // The reverse of a prompt tap: the user is about to type, so the input has the focus and there
    // is neither a text to send nor a title to look up later.
    void composerOpensANewConversationWithTheInputFocused()
    {
        const AskStep step = composerStep();
        QCOMPARE(step.route, QStringLiteral("/conversation/new"));
        QVERIFY(step.autofocus);
        QVERIFY(!step.pendingPrompt);
        QVERIFY(!step.title);
    }
};

QTEST_GUILESS_MAIN(TestHomeAsk)
#include "tst_home_ask.moc"
