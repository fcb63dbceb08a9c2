/*
 * Drives the conversation actions, voice playback and controller together through the shared fakes
 * and checks the screen's state, what was stored and what the ports were asked. Tests usually open
 * a stored conversation, wait until its turns are there, queue the answers for the next sheet or
 * request, act, and then wait for the result. The waits matter because loading and the actions may
 * finish on a later turn of the event loop. Text checks expect the English wording, which is set
 * once for the whole class.
 */
#include "translate_screen_fakes.h"

using namespace corvella;

namespace {

// A reply to a fix, with the turn under the same id but new languages. hasVoice is false and,
// unlike turnReply, there is no session id.
QJsonObject fixedReply(const QString &id, const QString &from, const QString &to)
{
    return QJsonObject{{"turn", QJsonObject{{"id", id}, {"fromLang", from}, {"toLang", to}, {"heard", "hello"},
                                            {"translation", "[" + to + "] hello"}, {"hasVoice", false}}}};
}

// A session with my on one side and the given language on the other. The fixed creation time is
// what the loading test expects back from startedAt.
TranslateSession storedSession(const QString &langB)
{
    TranslateSession session;
    session.id = QStringLiteral("s1");
    session.langA = QStringLiteral("my");
    session.langB = langB;
    session.createdAt = QDateTime(QDate(2026, 1, 5), QTime(9, 5));
    return session;
}

} // namespace

// What a person does around the turns: a stored conversation opened, languages chosen and pinned, a turn
// fixed, the conversation saved as a note, and voice switched on and off.
class TestTranslateConversationActions : public QObject
{
    Q_OBJECT

private slots:
    // The expected messages and the Me and Them labels below are English, so the locale has to be
    // set before any test runs.
    void initTestCase() { setCurrentAppLocale(QStringLiteral("en")); }

    void loadingAStoredConversation_data()
    {
        QTest::addColumn<QString>("langB");
        QTest::addColumn<QString>("pinnedOrHeard");
        QTest::addColumn<QString>("expected");
        // The screen's own language is my in each row. Stored my and ja gives ja as the expected
        // language; my on both sides leaves none, even when my had been kept as last heard.
        QTest::newRow("its other language is expected") << "ja" << "" << "ja";
        QTest::newRow("its other language is mine") << "my" << "" << "";
        QTest::newRow("stored last heard equal to mine is dropped") << "my" << "my" << "";
    }
    void loadingAStoredConversation()
    {
        QFETCH(QString, langB);
        QFETCH(QString, pinnedOrHeard);
        QFETCH(QString, expected);
        // Built without loading, because the session and turns have to be in storedRows before
        // load reads them.
        ConversationScreen t({}, false);
        t.screen->setLanguages("my", std::nullopt, pinnedOrHeard.isEmpty() ? std::nullopt : std::optional(pinnedOrHeard), {});
        t.ports.storedRows.session = storedSession(langB);
        t.ports.storedRows.turns = {shownTurn("t1", "my", "th"), shownTurn("t2", "th", "my")};
        t.screen->setSessionId(QStringLiteral("s1"));
        t.screen->load();
        QTRY_VERIFY(!t.screen->isLoading());
        QCOMPARE(t.ports.storedReads, QStringList{"s1"});
        QCOMPARE(t.screen->turns().size(), 2);
        QCOMPARE(t.screen->startedAt(), std::optional(QDateTime(QDate(2026, 1, 5), QTime(9, 5))));
        QCOMPARE(t.screen->lastHeard().value_or(QString()), expected);
        QVERIFY(t.screen->continues());
        // WHEN the next turn is sent THEN it carries the conversation and expects its other language
        t.ports.replies.push_back(turnReply("my", "ja", "s1"));
        // The reply is queued before the hold, since the fake takes it the moment the turn is
        // sent. Ten ticks are held and let go, and the check fails if the turn does not finish.
        QVERIFY(t.holdFor(10));
        QCOMPARE(t.ports.calls.last().sessionId, std::optional<QString>("s1"));
        // An expected language of none is compared as an empty string, which is how the rows write
        // it.
        QCOMPARE(t.ports.calls.last().theirLang.value_or(QString()), expected);
    }

    void loadingFailsWithAnEmptyList()
    {
        ConversationScreen t({}, false);
        t.ports.storedFails = true;
        t.screen->setSessionId(QStringLiteral("s1"));
        // Created before load so that it also catches the change when loading begins; at least two
        // signals are needed, one for each end of the loading state.
        QSignalSpy flags(t.screen.get(), &TranslateScreenController::flagsChanged);
        t.screen->load();
        QTRY_VERIFY(!t.screen->isLoading());
        QVERIFY(flags.size() >= 2);
        QCOMPARE(t.ports.errors, QStringList{"Couldn’t translate that."});
        QVERIFY(t.screen->turns().isEmpty());
    }

    void aFreshScreenReadsNothing()
    {
        // No turns means no session id is set, so load has nothing to ask for.
        ConversationScreen t;
        t.screen->load();
        QVERIFY(t.ports.storedReads.isEmpty());
        QVERIFY(!t.screen->continues());
    }

    void pickingMyLanguage_data()
    {
        QTest::addColumn<bool>("withTurns");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("emptied");
        QTest::addColumn<QString>("pinAfter");
        QTest::newRow("with turns: a new conversation") << true << "" << "en" << true << "";
        QTest::newRow("no turns: only the languages") << false << "" << "en" << false << "";
        // My language and the pin may not be the same. Choosing ja while ja is pinned clears the
        // pin, and the stored values become mine:ja and pick:auto.
        QTest::newRow("equal to the pin: back to Auto") << false << "ja" << "ja" << false << "";
        QTest::newRow("the same language: nothing") << true << "" << "my" << false << "";
    }
    void pickingMyLanguage()
    {
        QFETCH(bool, withTurns);
        QFETCH(QString, pin);
        QFETCH(QString, chosen);
        QFETCH(bool, emptied);
        QFETCH(QString, pinAfter);
        ConversationScreen t(withTurns ? QList<TranslateTurn>{shownTurn("t1", "my", "th")} : QList<TranslateTurn>{});
        // Waits for the stored turn to arrive before the languages are set, so that a load still
        // under way cannot mix with the choice being tested.
        QTRY_COMPARE(t.screen->turns().size(), withTurns ? 1 : 0);
        t.screen->setLanguages("my", pin.isEmpty() ? std::nullopt : std::optional(pin), std::nullopt, {});
        t.actionPorts.languageAnswers.push_back(chosen);
        t.actions->pickMine();
        QTRY_COMPARE(t.actionPorts.questions.size(), 1);
        QCOMPARE(t.actionPorts.questions.first().current, QStringLiteral("my"));
        // Nothing is excluded when picking my language, not even the pinned one; that clash is
        // settled by dropping the pin.
        QCOMPARE(t.actionPorts.questions.first().exclude, QString());
        QCOMPARE(t.screen->myLang(), chosen);
        QCOMPARE(t.screen->theirPick().value_or(QString()), pinAfter);
        // Without turns the list is empty in any case, so emptied counts only for the rows that
        // have them.
        QCOMPARE(t.screen->turns().isEmpty(), withTurns ? emptied : true);
        // A new conversation loses its session id along with its turns; choosing the same language
        // keeps both.
        QCOMPARE(t.screen->sessionId().has_value(), withTurns && !emptied);
        QCOMPARE(t.ports.voicesForgotten, emptied ? 1 : 0);
        // Choosing the language already in use must write nothing, while a real change writes both
        // my language and the pin, in that order.
        if (chosen != "my")
            QCOMPARE(t.actionPorts.stored, (QStringList{"mine:" + chosen, "pick:" + (pinAfter.isEmpty() ? "auto" : pinAfter)}));
        else
            QVERIFY(t.actionPorts.stored.isEmpty());
    }

    void pinningTheirLanguageAndBackToAuto()
    {
        ConversationScreen t;
        t.screen->setLanguages("my", std::nullopt, QStringLiteral("th"), {"th"});
        // One answer for each pickTheirs call: ja for the first, auto for the second.
        t.actionPorts.languageAnswers = {QStringLiteral("ja"), QStringLiteral("auto")};
        t.actions->pickTheirs();
        QTRY_COMPARE(t.screen->theirPick(), std::optional<QString>("ja"));
        // With no pin the sheet opens on auto, leaves out my own language and is given the recent
        // ones.
        const TranslateLangQuestion asked = t.actionPorts.questions.first();
        QCOMPARE(asked.current, QStringLiteral("auto"));
        QCOMPARE(asked.exclude, QStringLiteral("my"));
        QVERIFY(asked.allowAuto);
        QCOMPARE(asked.recent, QStringList{"th"});
        QVERIFY(!asked.footer.isEmpty());
        QCOMPARE(t.screen->recent().first(), QStringLiteral("ja"));
        QCOMPARE(t.actionPorts.stored, QStringList{"pick:ja"});
        // WHEN Auto is chosen THEN the pin goes and the last heard language stays expected
        t.actions->pickTheirs();
        QTRY_COMPARE(t.screen->theirPick(), std::nullopt);
        QCOMPARE(t.actionPorts.questions.last().current, QStringLiteral("ja"));
        // Still ja and not the th the test began with: pinning ja also made it the last heard
        // language, and removing the pin does not undo that.
        QCOMPARE(t.screen->lastHeard(), std::optional<QString>("ja"));
        QCOMPARE(t.actionPorts.stored.last(), QStringLiteral("pick:auto"));
    }

    void fixReplacesOnlyThatTurnAndDropsOnlyItsVoice()
    {
        ConversationScreen t({shownTurn("t1", "my", "th"), shownTurn("t2", "my", "th")});
        QTRY_COMPARE(t.screen->turns().size(), 2);
        // GIVEN both voiced, the first playing
        t.voice->play(t.turn(1));
        // The second turn is played first and the first one after it, so both have a cached voice
        // and t1 is the one playing when it is fixed.
        QTRY_COMPARE(t.voice->playingId(), std::optional<QString>("t2"));
        t.voice->play(t.turn(0));
        QTRY_COMPARE(t.voice->playingId(), std::optional<QString>("t1"));
        // One request per turn so far; the last check of this test counts on from two.
        QCOMPARE(t.voicePorts.calls.size(), 2);
        // WHEN the first is fixed as Japanese into Burmese
        t.actionPorts.fixAnswer = TranslateFixChoice{QStringLiteral("ja"), QStringLiteral("my")};
        t.actionPorts.fixReplies.push_back(fixedReply("t1", "ja", "my"));
        t.actions->fix(t.turn(0));
        QTRY_VERIFY(t.screen->fixed().contains("t1"));
        // THEN nothing was known to guess, it stopped, and only its voice went
        QCOMPARE(t.actionPorts.fixGuesses, QStringList{"my|my|-|th"});
        // The heard language is the corrected one from the sheet, not the my the turn was loaded
        // with.
        QCOMPARE(t.actionPorts.fixCalls, QStringList{"t1:ja>my"});
        QCOMPARE(t.voice->playingId(), std::nullopt);
        QCOMPARE(t.turn(0).fromLang, QStringLiteral("ja"));
        QVERIFY(!t.voice->hasCachedVoice("t1"));
        // Guards against a fix that clears the whole cache: the untouched turn must keep its
        // voice.
        QVERIFY(t.voice->hasCachedVoice("t2"));
        QVERIFY(!t.screen->isBusy());
        QCOMPARE(t.actionPorts.events.size(), 1);
        QCOMPARE(t.actionPorts.events.first().value("event"), QVariant("translate_fix"));
        // AND its next play fetches a new voice
        t.voice->play(t.turn(0));
        // A third request shows that t1 was fetched again; a leftover cached voice would have kept
        // the count at two.
        QTRY_COMPARE(t.voicePorts.calls.size(), 3);
    }

    void fixGuessesTheOtherLanguage_data()
    {
        QTest::addColumn<QString>("pin");
        QTest::addColumn<QString>("heard");
        QTest::addColumn<QString>("spoken");
        QTest::addColumn<QString>("guess");
        QTest::newRow("the pin first") << "ja" << "ko" << "th" << "ja";
        QTest::newRow("else the last heard") << "" << "ko" << "th" << "ko";
        QTest::newRow("else the turn's own other language") << "" << "" << "th" << "th";
        // The turn was spoken in my and translated into th, yet the guess is none: a target
        // language is not taken as what the other person speaks.
        QTest::newRow("else none") << "" << "" << "my" << "-";
    }
    void fixGuessesTheOtherLanguage()
    {
        QFETCH(QString, pin);
        QFETCH(QString, heard);
        QFETCH(QString, spoken);
        QFETCH(QString, guess);
        // Keeps the two sides different: a turn spoken in my goes to th, and any other goes to my.
        ConversationScreen t({shownTurn("t1", spoken, spoken == "my" ? "th" : "my")});
        QTRY_COMPARE(t.screen->turns().size(), 1);
        t.screen->setLanguages("my", pin.isEmpty() ? std::nullopt : std::optional(pin),
                               heard.isEmpty() ? std::nullopt : std::optional(heard), {});
        // fixAnswer is left empty, so the sheet closes right after its arguments are logged and no
        // fix is requested.
        t.actions->fix(t.turn(0));
        QTRY_COMPARE(t.actionPorts.fixGuesses.size(), 1);
        // Fields count from zero, so this is the third one, the guess for the other language.
        QCOMPARE(t.actionPorts.fixGuesses.first().section('|', 2, 2), guess);
    }

    void fixFailuresLeaveTheTurn_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        // One code has a message of its own; the second row stands for the codes that share the
        // general one.
        QTest::newRow("translate_off") << "translate_off" << "Translate isn’t available right now.";
        QTest::newRow("other") << "failed" << "Couldn’t fix that. Try again.";
    }
    void fixFailuresLeaveTheTurn()
    {
        QFETCH(QString, code);
        QFETCH(QString, text);
        ConversationScreen t({shownTurn("t1", "th", "my")});
        QTRY_COMPARE(t.screen->turns().size(), 1);
        t.actionPorts.fixAnswer = TranslateFixChoice{QStringLiteral("ja"), QStringLiteral("my")};
        t.actionPorts.fixFailure = code;
        t.actions->fix(t.turn(0));
        // Waiting for the message means the failure has been handled before the turn, the fixed
        // set and the busy flag are checked.
        QTRY_COMPARE(t.actionPorts.errors, QStringList{text});
        QCOMPARE(t.turn(0).fromLang, QStringLiteral("th"));
        QVERIFY(t.screen->fixed().isEmpty());
        QVERIFY(!t.screen->isBusy());
    }

    void aClosedFixSheetChangesNothing()
    {
        ConversationScreen t({shownTurn("t1", "th", "my")});
        QTRY_COMPARE(t.screen->turns().size(), 1);
        t.actions->fix(t.turn(0));
        // Waits until the sheet has been asked for; without this the checks below could pass
        // before anything had happened.
        QTRY_COMPARE(t.actionPorts.fixGuesses.size(), 1);
        QVERIFY(t.actionPorts.fixCalls.isEmpty());
        QVERIFY(!t.screen->isBusy());
    }

    void saveNeedsAConversationAndSaysWhenItFails()
    {
        // A fresh screen has no session id, so save must stop before it reaches the port.
        ConversationScreen none;
        none.actions->save();
        QVERIFY(none.actionPorts.saveCalls.isEmpty());

        ConversationScreen t({shownTurn("t1", "my", "th")});
        QTRY_COMPARE(t.screen->turns().size(), 1);
        t.actions->save();
        QTRY_COMPARE(t.actionPorts.opened, QStringList{"note-1"});
        // The labels stand on either side of the session id, in the order the port takes them.
        QCOMPARE(t.actionPorts.saveCalls, QStringList{"Me|s1|Them"});
        QCOMPARE(t.actionPorts.events.first().value("turns"), QVariant(1));
        QVERIFY(!t.screen->isSaving());

        // From here translateSaveNote throws, so the second save has to show an error, leave the
        // opened list at one note and clear the saving flag again.
        t.actionPorts.savedNote.reset();
        t.actions->save();
        QTRY_COMPARE(t.actionPorts.errors, QStringList{"Couldn’t save the note — try again."});
        QCOMPARE(t.actionPorts.opened.size(), 1);
        QVERIFY(!t.screen->isSaving());
    }

    void voiceToggleLetsAPlayingVoiceFinish()
    {
        ConversationScreen t({shownTurn("t1", "my", "th")});
        QTRY_COMPARE(t.screen->turns().size(), 1);
        t.screen->setVoiceOn(true);
        t.voice->play(t.turn(0));
        QTRY_COMPARE(t.voice->playingId(), std::optional<QString>("t1"));
        // Created after setVoiceOn, so the single signal counted below comes from the toggle.
        QSignalSpy voice(t.screen.get(), &TranslateScreenController::voiceOnChanged);
        t.screen->toggleVoice();
        QVERIFY(!t.screen->voiceOn());
        QCOMPARE(voice.size(), 1);
        // Switching voice off applies to later turns; the voice already playing must not be cut
        // off.
        QCOMPARE(t.voice->playingId(), std::optional<QString>("t1"));
    }
};

// Gives the tests an event loop without a GUI, which the waits and timers need. The moc file is
// included below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestTranslateConversationActions)
#include "tst_translate_conversation_actions.moc"
