/*
 * Checks TranslateVoicePlayback from a tap on a turn to the file handed to the player. A
 * ConversationScreen is built with ready-made turns, play is called on one of them, and the
 * results are read from three places: the playback's own ids, the log of the fake ports and the
 * log of the fake player. Preparing a voice runs through the event loop, so tests wait with
 * QTRY_COMPARE for a start or an error, while stopping and completion take effect within the call
 * and are read at once.
 */
#include "translate_screen_fakes.h"

using namespace corvella;

// Spoken translations on the translate screen, over a fake player: where a voice is played from, what a tap
// does while one plays or is prepared, and the texts of each failure.
class TestTranslateVoicePlayback : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setCurrentAppLocale(QStringLiteral("en")); }

    void tapOnThePlayingTurnStopsItWithoutAServerCall()
    {
        ConversationScreen t({shownTurn("t1", "my", "th")});
        // The turns show up only after the event loop has run, so turn(0) must not be read before
        // this wait succeeds.
        QTRY_COMPARE(t.screen->turns().size(), 1);
        t.voice->play(t.turn(0));
        QTRY_COMPARE(t.voice->playingId(), std::optional<QString>("t1"));
        QCOMPARE(t.voicePorts.calls, QStringList{"t1"});
        // WHEN the playing turn is tapped again THEN it stops, and nothing is asked of the server
        t.voice->play(t.turn(0));
        QCOMPARE(t.voice->playingId(), std::nullopt);
        QCOMPARE(t.player.calls.last(), QStringLiteral("stop"));
        // Still the one request from the first tap; the stop made none.
        QCOMPARE(t.voicePorts.calls.size(), 1);
        // AND "Play again" replays from the cache
        t.voice->play(t.turn(0));
        QTRY_COMPARE(t.voice->playingId(), std::optional<QString>("t1"));
        QCOMPARE(t.voicePorts.calls.size(), 1);
        // turn(0) is fetched again here, because the mark for a prepared voice is set on the
        // screen's turn after the first tap.
        QVERIFY(t.turn(0).hasVoice);
    }

    void anotherTapWhilePreparingIsIgnored()
    {
        ConversationScreen t({shownTurn("t1", "my", "th"), shownTurn("t2", "th", "my")});
        QTRY_COMPARE(t.screen->turns().size(), 2);
        // Keeps the server's answer back, so the voice of t1 stays in preparation for the rest of
        // the test.
        t.voicePorts.holdReplies = true;
        t.voice->play(t.turn(0));
        QTRY_COMPARE(t.voicePorts.heldCalls, 1);
        QCOMPARE(t.voice->preparingId(), std::optional<QString>("t1"));
        QCOMPARE(t.voice->state().loadingId, std::optional<QString>("t1"));
        t.voice->play(t.turn(1));
        // A request started by mistake would only be logged once the loop runs. Without this pause
        // the check below could pass too early.
        QTest::qWait(10);
        QCOMPARE(t.voicePorts.calls, QStringList{"t1"});
    }

    void whereTheVoiceComesFrom_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<bool>("signingFails");
        QTest::addColumn<QString>("played");
        QTest::addColumn<QString>("error");
        const QString inlineAudio = QString::fromLatin1(QByteArray("RIFFvoice").toBase64());
        // Audio and path are both present, and the audio wins: nothing is downloaded. The word
        // "file" in the played column is a marker for this case, not an address.
        QTest::newRow("inline audio") << QJsonObject{{"audio", inlineAudio}, {"path", "u/s/t1.wav"}} << false
                                      << "file" << "";
        QTest::newRow("path only: signed URL") << QJsonObject{{"path", "u/s/t1.wav"}} << false
                                               << "https://storage.example/u/s/t1.wav" << "";
        // When the path cannot be signed, the url of the same reply is the fallback, so a failed
        // signing shows no error by itself.
        QTest::newRow("signing fails: url") << QJsonObject{{"path", "u/s/t1.wav"}, {"url", "https://cdn.example/v.wav"}}
                                            << true << "https://cdn.example/v.wav" << "";
        QTest::newRow("empty audio with url") << QJsonObject{{"audio", ""}, {"url", "https://cdn.example/v.wav"}}
                                              << false << "https://cdn.example/v.wav" << "";
        QTest::newRow("neither") << QJsonObject{{"audio", ""}} << false << "" << "Couldn’t make the voice.";
        // A url with the file or data scheme counts as no source at all and ends in the same error
        // as a reply without one, while the https rows are fetched.
        QTest::newRow("local file url") << QJsonObject{{"url", "file:///etc/passwd"}} << false << ""
                                        << "Couldn’t make the voice.";
        QTest::newRow("data url") << QJsonObject{{"url", "data:audio/wav;base64,UklGRg=="}} << false << ""
                                  << "Couldn’t make the voice.";
    }
    void whereTheVoiceComesFrom()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(bool, signingFails);
        QFETCH(QString, played);
        QFETCH(QString, error);
        ConversationScreen t({shownTurn("t1", "my", "th")});
        QTRY_COMPARE(t.screen->turns().size(), 1);
        t.voicePorts.replies.push_back(reply);
        t.voicePorts.signingFails = signingFails;
        t.voice->play(t.turn(0));
        if (!error.isEmpty()) {
            QTRY_COMPARE(t.voicePorts.errors, QStringList{error});
            // Preparation has to be cleared after a failure as well; otherwise later taps would be
            // ignored as if a voice were still on its way.
            QCOMPARE(t.voice->preparingId(), std::nullopt);
            QVERIFY(!t.turn(0).hasVoice);
            return;
        }
        QTRY_COMPARE(t.voice->playingId(), std::optional<QString>("t1"));
        // Exactly one download from the expected address, or none for inline audio. A second entry
        // would mean that more than one source was tried.
        QCOMPARE(t.voicePorts.fetched, played == "file" ? QStringList() : QStringList{played});
        // Inline and downloaded voices both reach the player as a file in the screen's own folder,
        // not as an address.
        QVERIFY(t.player.filePath.startsWith(t.dir.path()));
        QCOMPARE(t.player.calls.last(), QStringLiteral("play"));
        QVERIFY(t.voicePorts.errors.isEmpty());
    }

    void serverCodesToTexts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("voice_off") << "voice_off" << "Voice isn’t available right now.";
        QTest::newRow("translate_x") << "translate_x" << "Voice isn’t available right now.";
        // A code without a text of its own falls back to the general one, the same as for a reply
        // with no usable source.
        QTest::newRow("other") << "failed" << "Couldn’t make the voice.";
    }
    void serverCodesToTexts()
    {
        QFETCH(QString, code);
        QFETCH(QString, text);
        ConversationScreen t({shownTurn("t1", "my", "th")});
        QTRY_COMPARE(t.screen->turns().size(), 1);
        t.voicePorts.failures.push_back(code);
        t.voice->play(t.turn(0));
        QTRY_COMPARE(t.voicePorts.errors, QStringList{text});
        QCOMPARE(t.voice->preparingId(), std::nullopt);
    }

    void readyButSilentThenTheNextTapPlaysFromTheCache()
    {
        ConversationScreen t({shownTurn("t1", "my", "th")});
        QTRY_COMPARE(t.screen->turns().size(), 1);
        // The player refuses while the server answers as usual, so the voice is fetched and kept
        // but makes no sound. That gets its own text, and the second tap must not make another
        // request.
        t.player.refuseEverything = true;
        t.voice->play(t.turn(0));
        QTRY_COMPARE(t.voicePorts.errors, QStringList{"The voice is ready but wouldn’t play."});
        QCOMPARE(t.voice->playingId(), std::nullopt);
        t.player.refuseEverything = false;
        t.voice->play(t.turn(0));
        QTRY_COMPARE(t.voice->playingId(), std::optional<QString>("t1"));
        QCOMPARE(t.voicePorts.calls.size(), 1);
    }

    void completionClearsWhatPlaysButAStopIsNotACompletion()
    {
        ConversationScreen t({shownTurn("t1", "my", "th")});
        QTRY_COMPARE(t.screen->turns().size(), 1);
        t.voice->play(t.turn(0));
        QTRY_COMPARE(t.voice->playingId(), std::optional<QString>("t1"));
        // Created after playback has begun, so the changes from preparing and starting are not
        // counted and the completion alone accounts for the one signal.
        QSignalSpy moves(t.voice.get(), &TranslateVoicePlayback::voiceChanged);
        t.player.reportCompleted();
        QCOMPARE(t.voice->playingId(), std::nullopt);
        QCOMPARE(t.voice->state().playingId, std::nullopt);
        QCOMPARE(moves.size(), 1);
        // A completion after nothing plays changes nothing.
        t.player.reportCompleted();
        QCOMPARE(moves.size(), 1);
    }

    void theChosenSpeakerAsksForTheVoice()
    {
        ConversationScreen t({shownTurn("t1", "my", "th")});
        QTRY_COMPARE(t.screen->turns().size(), 1);
        // Changed once the turn is already on the screen, so the voice has to use the speaker set
        // at the time of the tap.
        t.screen->setSpeaker(QStringLiteral("male"));
        t.voice->play(t.turn(0));
        QTRY_COMPARE(t.voicePorts.speakers, QStringList{"male"});
    }

    void voiceFilesStayInTheFolderAndGoWithTheScreen_data()
    {
        QTest::addColumn<QString>("turnId");
        QTest::addColumn<bool>("byId");
        // An id like this one appears in the file name as it is. Ids with slashes must not appear
        // there, because a slash would turn part of the name into a folder.
        QTest::newRow("uuid") << "0f8fad5b-d9cb-469f-a165-70867728950e" << true;
        QTest::newRow("path-like") << "../../etc/evil" << false;
        QTest::newRow("slashes") << "a/b" << false;
    }
    void voiceFilesStayInTheFolderAndGoWithTheScreen()
    {
        QFETCH(QString, turnId);
        QFETCH(bool, byId);
        const QString name = TranslateVoicePlayback::voiceFileName(turnId);
        QVERIFY(!name.contains('/'));
        QCOMPARE(name.contains(turnId), byId);
        QVERIFY(name.startsWith("translate_voice_") && name.endsWith(".wav"));

        // The list type is spelled out because make_unique cannot deduce a type from a braced
        // list.
        auto t = std::make_unique<ConversationScreen>(QList<TranslateTurn>{shownTurn(turnId, "my", "th")});
        QTRY_COMPARE(t->screen->turns().size(), 1);
        t->voice->play(t->turn(0));
        QTRY_COMPARE(t->voice->playingId(), std::optional<QString>(turnId));
        QCOMPARE(QFileInfo(t->player.filePath).dir().absolutePath(), QDir(t->dir.path()).absolutePath());
        // Copied out before the playback is destroyed, so the path can still be checked
        // afterwards.
        const QString file = t->player.filePath;
        QVERIFY(QFile::exists(file));
        // Only the playback is destroyed; the temporary folder is still there. The file is
        // therefore gone because the playback removed it, not because the folder was cleaned up.
        t->voice.reset();
        QVERIFY(!QFile::exists(file));
    }
};

QTEST_GUILESS_MAIN(TestTranslateVoicePlayback)
#include "tst_translate_voice_playback.moc"
