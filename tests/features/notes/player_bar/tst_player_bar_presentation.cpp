/*
 * Feeds plain inputs to the functions that decide what a player bar shows and does, and compares
 * the answers with tables. One pair of slots covers choosePlayerBar by the state of the local
 * entry, a second covers it when there is no local entry and the cloud copy, purge mark and fetch
 * decide. The rest cover the busy flag, the retry after a reconnect and the failure texts in two
 * languages. No player or network takes part, so every state is set by hand.
 */
#include "features/notes/player_bar/player_bar_presentation.h"

#include <QTest>

using namespace corvella;

// addColumn and QFETCH need these enums known to Qt's meta-type system. The macro specializes a Qt
// template, so it has to stand outside any namespace, with the type's full name, before the first
// use.
Q_DECLARE_METATYPE(corvella::PlayerBarEntry)
Q_DECLARE_METATYPE(corvella::PlayerBarView)
Q_DECLARE_METATYPE(corvella::NotePlayerFetch)

// Which view the player bar shows, when it downloads by itself, and the texts of a failed download.
class TestPlayerBarPresentation : public QObject
{
    Q_OBJECT

private slots:
    // The entry decides first: while it is loading, failed or absent, no other input here brings
    // up a view. With an entry present, missing text or a busy note gives the expanded view, and
    // only an idle note with text goes on to the choice between dock and collapsed.
    void withLocalAudio_data()
    {
        QTest::addColumn<bool>("hasText");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("dock");
        QTest::addColumn<PlayerBarEntry>("entry");
        QTest::addColumn<PlayerBarView>("view");
        using E = PlayerBarEntry;
        using V = PlayerBarView;
        QTest::newRow("loading") << true << false << false << E::loading << V::nothing;
        QTest::newRow("loading, dock") << true << false << true << E::loading << V::nothing;
        QTest::newRow("read failed") << false << false << false << E::failed << V::nothing;
        // Every flag is set here, yet the failed read still wins.
        QTest::newRow("read failed, busy, dock") << true << true << true << E::failed << V::nothing;
        QTest::newRow("no entry, no cloud") << true << false << false << E::none << V::nothing;
        QTest::newRow("no text") << false << false << false << E::present << V::expanded;
        QTest::newRow("no text, dock") << false << false << true << E::present << V::expanded;
        QTest::newRow("no text, busy") << false << true << false << E::present << V::expanded;
        QTest::newRow("text, busy") << true << true << false << E::present << V::expanded;
        // Busy beats the dock: the same row with busy off, two lines down, gives the dock view.
        QTest::newRow("text, busy, dock") << true << true << true << E::present << V::expanded;
        QTest::newRow("text") << true << false << false << E::present << V::collapsed;
        QTest::newRow("text, dock") << true << false << true << E::present << V::dock;
    }
    void withLocalAudio()
    {
        QFETCH(bool, hasText);
        QFETCH(bool, busy);
        QFETCH(bool, dock);
        QFETCH(PlayerBarEntry, entry);
        // Inputs not set below keep the defaults of PlayerBarInputs, so the row "no entry, no
        // cloud" rests on the default for the cloud path.
        QFETCH(PlayerBarView, view);
        PlayerBarInputs in;
        in.hasText = hasText;
        in.busy = busy;
        in.hasDock = dock;
        in.entry = entry;
        QCOMPARE(choosePlayerBar(in).view, view);
        // A download must not start by itself in any of these rows, not even while the local entry
        // is still loading or its read has failed.
        QVERIFY(!choosePlayerBar(in).downloadsByItself);
    }

    // A cloud path is weighed before the purge mark, and the mark before showing nothing. With a
    // cloud path, text or a failed transcription gives the chip, and the user has to ask for the
    // download; without either, the fetch state picks between loading and error.
    void withoutLocalAudio_data()
    {
        QTest::addColumn<bool>("cloudPath");
        QTest::addColumn<bool>("purged");
        QTest::addColumn<bool>("hasText");
        QTest::addColumn<bool>("failedNoText");
        QTest::addColumn<bool>("dock");
        QTest::addColumn<NotePlayerFetch>("fetch");
        QTest::addColumn<PlayerBarView>("view");
        QTest::addColumn<bool>("inlineCard");
        QTest::addColumn<bool>("byItself");
        using F = NotePlayerFetch;
        using V = PlayerBarView;
        QTest::newRow("nothing anywhere") << false << false << false << false << false << F::idle << V::nothing << false << false;
        QTest::newRow("purged") << false << true << true << false << false << F::idle << V::removed << false << false;
        QTest::newRow("purged, dock") << false << true << true << false << true << F::idle << V::removed << false << false;
        QTest::newRow("purged, no text") << false << true << false << false << false << F::idle << V::removed << false << false;
        QTest::newRow("cloud, text") << true << false << true << false << false << F::idle << V::cloudChip << false << false;
        QTest::newRow("cloud, text, dock") << true << false << true << false << true << F::idle << V::cloudChip << false << false;
        // A failed fetch does not change the view when the note has text: the chip stays, where a
        // note without text would get the error view.
        QTest::newRow("cloud, text, failed fetch") << true << false << true << false << false << F::failed << V::cloudChip << false << false;
        // The inline card needs both a failed transcription and no dock; the next row adds the
        // dock and loses the card while the chip stays.
        QTest::newRow("cloud, failed transcription") << true << false << false << true << false << F::idle << V::cloudChip << true << false;
        QTest::newRow("cloud, failed transcription, dock") << true << false << false << true << true << F::idle << V::cloudChip << false << false;
        // Only an idle fetch asks for a download by itself. Once it is downloading the view is the
        // same but the flag is off, so the choice does not ask for a second download, and after a
        // failure it stays off, so a failing download is not repeated on its own.
        QTest::newRow("cloud only") << true << false << false << false << false << F::idle << V::cloudLoading << false << true;
        QTest::newRow("cloud only, dock") << true << false << false << false << true << F::idle << V::cloudLoading << false << true;
        QTest::newRow("cloud only, downloading") << true << false << false << false << false << F::downloading << V::cloudLoading << false << false;
        QTest::newRow("cloud only, failed") << true << false << false << false << false << F::failed << V::cloudError << false << false;
        // The purge mark alone would give the removed view; with a cloud path beside it the
        // recording still counts as available and is fetched.
        QTest::newRow("cloud and purge mark") << true << true << false << false << false << F::idle << V::cloudLoading << false << true;
    }
    void withoutLocalAudio()
    {
        QFETCH(bool, cloudPath);
        QFETCH(bool, purged);
        QFETCH(bool, hasText);
        QFETCH(bool, failedNoText);
        QFETCH(bool, dock);
        QFETCH(NotePlayerFetch, fetch);
        QFETCH(PlayerBarView, view);
        QFETCH(bool, inlineCard);
        QFETCH(bool, byItself);
        PlayerBarInputs in;
        // Fixed for the whole table: with no local entry, the cloud path, purge mark and fetch
        // state come into play.
        in.entry = PlayerBarEntry::none;
        in.hasCloudPath = cloudPath;
        in.purged = purged;
        in.hasText = hasText;
        in.failedNoText = failedNoText;
        in.hasDock = dock;
        in.fetch = fetch;
        const PlayerBarChoice choice = choosePlayerBar(in);
        QCOMPARE(choice.view, view);
        QCOMPARE(choice.inlineCard, inlineCard);
        QCOMPARE(choice.downloadsByItself, byItself);
    }

    // A running transcription is enough by itself, whatever the status or text. The status
    // "processing" counts only while the note has no text, so a note that already has some is not
    // held busy by it.
    void busy_data()
    {
        QTest::addColumn<bool>("transcribing");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("hasText");
        QTest::addColumn<bool>("busy");
        QTest::newRow("transcribing") << true << "none" << true << true;
        QTest::newRow("processing without text") << false << "processing" << false << true;
        QTest::newRow("processing with text") << false << "processing" << true << false;
        QTest::newRow("done") << false << "done" << false << false;
    }
    void busy()
    {
        QFETCH(bool, transcribing);
        QFETCH(QString, status);
        QFETCH(bool, hasText);
        QFETCH(bool, busy);
        QCOMPARE(playerBarBusy(transcribing, status, hasText), busy);
    }

    // The first row is the only one that retries. The others, apart from "online to offline",
    // change a single value of it, so each shows one condition that is enough to stop the retry.
    void reconnectRetries_data()
    {
        QTest::addColumn<bool>("wasOnline");
        QTest::addColumn<bool>("isOnline");
        QTest::addColumn<NotePlayerFetch>("fetch");
        QTest::addColumn<bool>("hasSource");
        QTest::addColumn<bool>("hasText");
        QTest::addColumn<bool>("failedNoText");
        QTest::addColumn<bool>("retries");
        using F = NotePlayerFetch;
        QTest::newRow("offline to online after a failure") << false << true << F::failed << false << false << false << true;
        QTest::newRow("online to offline") << true << false << F::failed << false << false << false << false;
        QTest::newRow("online stays online") << true << true << F::failed << false << false << false << false;
        QTest::newRow("nothing failed") << false << true << F::idle << false << false << false << false;
        // A download under way must not be started again when the connection returns.
        QTest::newRow("already downloading") << false << true << F::downloading << false << false << false << false;
        QTest::newRow("a source is loaded") << false << true << F::failed << true << false << false << false;
        // With text, or after a failed transcription as in the next row, the bar shows the chip
        // and does not download by itself, so a reconnect does not either.
        QTest::newRow("the note has text") << false << true << F::failed << false << true << false << false;
        QTest::newRow("its transcription failed") << false << true << F::failed << false << false << true << false;
    }
    void reconnectRetries()
    {
        QFETCH(bool, wasOnline);
        QFETCH(bool, isOnline);
        QFETCH(NotePlayerFetch, fetch);
        QFETCH(bool, hasSource);
        QFETCH(bool, hasText);
        QFETCH(bool, failedNoText);
        QFETCH(bool, retries);
        // Only the two fields the table varies are set; the rest of the player's state keeps its
        // defaults.
        NotePlayerState player;
        player.fetch = fetch;
        player.hasSource = hasSource;
        QCOMPARE(retriesOnReconnect(wasOnline, isOnline, player, hasText, failedNoText), retries);
    }

    // Each reason is named by the text that notePlayerFetchErrorName gives it. The texts are
    // compared whole, so a change of wording has to be made here in both languages.
    void failureTexts_data()
    {
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("burmese");
        QTest::newRow("offline") << "offline" << "You're offline. Connect to the internet to play this recording."
                                 << "အင်တာနက် မရှိပါ။ ဒီအသံသွင်းချက်ကို ဖွင့်ဖို့ အင်တာနက် ချိတ်ပါ။";
        QTest::newRow("blocked") << "blocked"
                                 << "This network isn't letting Corvella through. Turn on a VPN, then try again."
                                 << "ဒီကွန်ရက်က Corvella ကို ပိတ်ထားပါတယ်။ VPN ဖွင့်ပြီးမှ ထပ်စမ်းကြည့်ပါ။";
        QTest::newRow("missing") << "missing" << "This recording isn't in the cloud anymore."
                                 << "ဒီအသံသွင်းချက်က cloud ပေါ်မှာ မရှိတော့ပါ။";
        QTest::newRow("failed") << "failed" << "Couldn't download the recording. Try again."
                                << "အသံသွင်းချက်ကို ဒေါင်းလုဒ်ဆွဲလို့ မရပါ။ ထပ်ကြိုးစားပါ။";
        // The empty name matches no reason, so fetchErrorText gets nullopt and has to answer with
        // the same general text as for "failed".
        QTest::newRow("none") << "" << "Couldn't download the recording. Try again."
                              << "အသံသွင်းချက်ကို ဒေါင်းလုဒ်ဆွဲလို့ မရပါ။ ထပ်ကြိုးစားပါ။";
    }
    void failureTexts()
    {
        QFETCH(QString, error);
        QFETCH(QString, english);
        QFETCH(QString, burmese);
        std::optional<NotePlayerFetchError> reason;
        // Looking the reason up by name checks the names along with the texts. A new reason has to
        // join this list before a row can reach it; until then its name leaves the reason empty.
        for (NotePlayerFetchError each : {NotePlayerFetchError::missing, NotePlayerFetchError::offline,
                                          NotePlayerFetchError::blocked, NotePlayerFetchError::failed}) {
            if (notePlayerFetchErrorName(each) == error)
                reason = each;
        }
        // The same reason is asked for in both languages, so one row covers a pair of texts.
        QCOMPARE(fetchErrorText(reason, QStringLiteral("en")), english);
        QCOMPARE(fetchErrorText(reason, QStringLiteral("my")), burmese);
    }
};

// Nothing here draws, so the test runs on a QCoreApplication and needs no display.
QTEST_GUILESS_MAIN(TestPlayerBarPresentation)
#include "tst_player_bar_presentation.moc"
