/*
 * Checks the ordered table of interface texts that macLabels builds from a language catalogue, and
 * the push that sends this table to the native host over the shell channel. Most tests build
 * tables straight from the English and Burmese catalogues and compare keys, placeholders, wording
 * or the joined string. The last three drive a MacLabelsPush through start, a sidebar change or a
 * language change, and two of them count the label calls that reach a fake host. The current app
 * locale is shared by all the tests and the push follows it, so it goes back to English before
 * each one.
 */
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "domain/mac/host_protocol.h"
#include "domain/mac/mac_labels.h"
#include "domain/mac/mac_labels_push.h"
#include "fake_host_channels.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace corvella;

namespace {

// Passes on the reference from the lookup instead of a copy. Tests below take its address, so the
// catalogue has to outlive the call.
const AppLocalizations &englishTexts()
{
    return lookupAppLocalizations(QStringLiteral("en"));
}

const AppLocalizations &burmeseTexts()
{
    return lookupAppLocalizations(QStringLiteral("my"));
}

// Collects the distinct placeholders of a text. As the result is a set, their order and repeats do
// not count: a translation may move {key} before {app}, or use {app} twice, and still equal the
// English set.
QSet<QString> placeholdersIn(const QString &text)
{
    // Only lower-case letters between braces match, so {app} is found while {App} or {key1} would
    // be passed over. Being static, the pattern is compiled once for all calls.
    static const QRegularExpression placeholder(QStringLiteral("\\{[a-z]+\\}"));
    QSet<QString> found;
    for (auto match = placeholder.globalMatch(text); match.hasNext();)
        found.insert(match.next().captured());
    return found;
}

// One character from the Myanmar block, U+1000 to U+109F, is enough. A Burmese text that also
// holds Latin words such as Ctrl+V or Corvella therefore still counts as Burmese, and an empty
// text does not.
bool hasBurmeseLetters(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x1000 && c.unicode() <= 0x109F)
            return true;
    }
    return false;
}

// Counts just the label calls on the shell channel, so other methods the host may have received do
// not disturb the numbers. The cast gives the int that the literals in the comparisons need.
int labelSends(const test::FakeHostChannels &host)
{
    return int(host.methodsOn(HostChannels::shell).count(host_protocol::shell_out::labels));
}

} // namespace

class TestMacLabels : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row. Without it a test that ends
    // in Burmese would leave the next push starting in Burmese.
    void init() { setCurrentAppLocale(QStringLiteral("en")); }
    // Runs once, after the last test, and withdraws the locale that init had set.
    void cleanupTestCase() { setCurrentAppLocale(std::nullopt); }

    // The two rows change language and sidebar state together, since neither may affect which keys
    // exist or how they are ordered.
    void theHostsKeysComeInItsOrderWithTheTwoAddedLast_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("collapsed");
        QTest::newRow("English") << QStringLiteral("en") << false;
        QTest::newRow("Burmese, sidebar collapsed") << QStringLiteral("my") << true;
    }
    void theHostsKeysComeInItsOrderWithTheTwoAddedLast()
    {
        QFETCH(QString, language);
        QFETCH(bool, collapsed);
        // The comparison is between lists, so a missing, extra or moved key fails. Whoever adds a
        // key must extend this list and also raise the counts of 116 here and in the push test,
        // the index 114 below and the 115 separators in the join test.
        const QStringList hostKeys{
            "ready", "record", "quickNote", "open", "quit", "recording", "paused", "stop", "finish", "pause",
            "resume", "showWindow", "meetingStarted", "meetingBody", "notNow", "pillEveryone", "pillMicOnly",
            "pillHide", "showBar", "hideBar", "pillAllow", "openAtLogin", "meetingAsk", "meetingDontAsk",
            "meetingEnded", "meetingEndedBody", "stopNow", "keepRecording", "meetingAutoStop", "saving",
            "transcribing", "noteReady", "openNote", "dictate", "dictHold", "dictPress", "dictKey",
            "dictKeyRightOption", "dictClashNotice", "dictClashAppTitle", "dictClashAppMaybeTitle",
            "dictClashRemapTitle", "dictClashGlobeTitle", "dictClashMacDictationTitle", "dictClashSystemInputTitle",
            "dictClashSystemTitle", "dictClashTakenTitle", "dictClashTakenUnknownTitle", "dictHandsFree",
            "dictListeningHandsFree", "dictListeningCopy", "dictCopied", "dictPressCmdV", "dictShortcut",
            "menuCheckUpdates", "dictChange", "dictTurnOn", "dictListening", "dictWriting", "dictTranslating",
            "dictInserted", "dictPasteAgain", "dictCouldNotPaste", "dictCopy", "dictNeedsAccessibility",
            "dictAllowPasteFirst", "dictSecureInput", "dictOpenSettings", "dictCopiedTitle", "dictNoTextBox",
            "dictAppRefused", "dictNothing", "dictFailed", "dictNoMic", "dictFar", "dictNoSpeech", "dictSlow",
            "dictCancelled", "dictNotHeardYet", "dictSecondsLeft", "dictHoldAndSpeak", "dictPressAndSpeak",
            "dictMicFailed", "dictMicDenied", "dictBusy", "menuFile", "menuView", "menuWindow", "menuSettings",
            "menuSearchNotes", "menuBack", "menuHome", "menuNotes", "menuTodo", "menuAskAi", "menuMapZoomIn",
            "menuMapZoomOut", "menuMapFit", "menuMapActual", "menuMapFind", "menuMapFold", "menuMapControls",
            "menuMapAllNotes", "menuSidebar", "menuEdit", "menuUndo", "menuRedo", "menuCut", "menuCopy", "menuPaste",
            "menuPastePlain", "menuDelete", "menuSelectAll", "menuMinimise", "dictKeyLeftOption", "dictNoKeyWatch"};
        const MacLabels labels = macLabels(lookupAppLocalizations(language), collapsed);
        QCOMPARE(labels.keys(), hostKeys);
        QCOMPARE(labels.size(), 116);
        // Everything from index 114 on is taken, which in a table of 116 is exactly the last two
        // entries.
        QCOMPARE(labels.keys().mid(114), (QStringList{"dictKeyLeftOption", "dictNoKeyWatch"}));
        // A map keeps one entry per key, so a size that is still 116 shows that no key occurs
        // twice.
        QCOMPARE(labels.toMap().size(), 116);
        // Trimming makes a text of nothing but spaces fail as well, and the message names the key.
        for (const QString &key : hostKeys)
            QVERIFY2(!labels.text(key).trimmed().isEmpty(), qPrintable(key));
    }

    // Each row gives the complete set for its key, so a lost placeholder fails just as an added
    // one does.
    void theHostsPlaceholdersStayInBothLanguages_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("placeholders");
        QTest::newRow("meetingStarted") << "meetingStarted" << QStringList{"{app}"};
        QTest::newRow("meetingDontAsk") << "meetingDontAsk" << QStringList{"{app}"};
        QTest::newRow("meetingEnded") << "meetingEnded" << QStringList{"{app}"};
        QTest::newRow("meetingEndedBody") << "meetingEndedBody" << QStringList{"{seconds}"};
        QTest::newRow("dictHold") << "dictHold" << QStringList{"{key}"};
        QTest::newRow("dictPress") << "dictPress" << QStringList{"{key}"};
        QTest::newRow("dictClashNotice") << "dictClashNotice" << QStringList{"{title}"};
        QTest::newRow("dictClashAppTitle") << "dictClashAppTitle" << QStringList{"{app}", "{key}"};
        QTest::newRow("dictClashAppMaybeTitle") << "dictClashAppMaybeTitle" << QStringList{"{app}"};
        QTest::newRow("dictClashRemapTitle") << "dictClashRemapTitle" << QStringList{"{app}"};
        QTest::newRow("dictClashSystemInputTitle") << "dictClashSystemInputTitle" << QStringList{"{shortcut}"};
        QTest::newRow("dictClashSystemTitle") << "dictClashSystemTitle" << QStringList{"{shortcut}"};
        QTest::newRow("dictClashTakenTitle") << "dictClashTakenTitle" << QStringList{"{app}", "{shortcut}"};
        QTest::newRow("dictClashTakenUnknownTitle") << "dictClashTakenUnknownTitle" << QStringList{"{shortcut}"};
        QTest::newRow("dictNoMic") << "dictNoMic" << QStringList{"{mic}"};
        QTest::newRow("dictHoldAndSpeak") << "dictHoldAndSpeak" << QStringList{"{key}"};
        QTest::newRow("dictPressAndSpeak") << "dictPressAndSpeak" << QStringList{"{key}"};
    }
    void theHostsPlaceholdersStayInBothLanguages()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, placeholders);
        const QSet<QString> expected(placeholders.begin(), placeholders.end());
        QCOMPARE(placeholdersIn(macLabels(englishTexts(), false).text(key)), expected);
        QCOMPARE(placeholdersIn(macLabels(burmeseTexts(), false).text(key)), expected);
    }

    void noOtherTextHasAPlaceholder()
    {
        // The host fills in only the placeholders it knows; a text that gained one by mistake would show braces.
        const QSet<QString> known{"{app}", "{seconds}", "{key}", "{title}", "{shortcut}", "{mic}"};
        for (const AppLocalizations *l10n : {&englishTexts(), &burmeseTexts()}) {
            const MacLabels labels = macLabels(*l10n, false);
            for (const QString &key : labels.keys()) {
                const QSet<QString> found = placeholdersIn(labels.text(key));
                // Containment of one set in another is a subset test. A text without placeholders
                // gives the empty set and passes, {app} with {key} passes, and a misspelt {ap}
                // fails.
                QVERIFY2(known.contains(found), qPrintable(key));
                // For the English table this compares equal sets; its work is done in the Burmese
                // pass, where a text with {key} in place of the English {app} uses a known name
                // and would get through the check above.
                QCOMPARE(found, placeholdersIn(macLabels(englishTexts(), false).text(key)));
            }
        }
    }

    void eachTextIsInTheAppsLanguage_data()
    {
        // String literals streamed into a row are stored as QString, so the columns must be
        // declared as QString and fetched as the same type.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("english");
        QTest::newRow("ready") << "ready" << "Ready";
        QTest::newRow("open") << "open" << "Open Corvella";
        QTest::newRow("meetingBody") << "meetingBody" << "Record it with Corvella? Nobody else sees a bot join.";
        QTest::newRow("saving") << "saving" << "Saving…";
        QTest::newRow("dictWriting") << "dictWriting" << "Transcribing…";
        QTest::newRow("dictChange") << "dictChange" << "Change…";
        QTest::newRow("dictSecondsLeft") << "dictSecondsLeft" << "10 seconds left";
        QTest::newRow("menuCheckUpdates") << "menuCheckUpdates" << "Check for Updates…";
        QTest::newRow("menuBack") << "menuBack" << "Back";
        QTest::newRow("menuMapFold") << "menuMapFold" << "Open or Fold All Topics";
        QTest::newRow("dictKeyLeftOption") << "dictKeyLeftOption" << "Left Alt";
        QTest::newRow("dictNoKeyWatch") << "dictNoKeyWatch" << "This desktop does not let Corvella watch a dictation key";
    }
    void eachTextIsInTheAppsLanguage()
    {
        QFETCH(QString, key);
        QFETCH(QString, english);
#ifdef Q_OS_MACOS
        // The row holds the wording for the other desktops. On macOS the same key has another
        // name, so the expected text is swapped before the comparison.
        if (key == QLatin1String("dictKeyLeftOption"))
            english = QStringLiteral("Left Option");
#endif
        QCOMPARE(macLabels(englishTexts(), false).text(key), english);
        // Only the script is checked here, not the wording, so a translation can be reworded
        // without touching the rows.
        const QString burmese = macLabels(burmeseTexts(), false).text(key);
        QVERIFY2(hasBurmeseLetters(burmese), qPrintable(burmese));
    }

    void everyBurmeseTextIsWrittenInBurmeseButTheShortcutWord()
    {
        const MacLabels english = macLabels(englishTexts(), false);
        const MacLabels burmese = macLabels(burmeseTexts(), false);
        for (const QString &key : english.keys()) {
            // This key reads the same in both languages. It is compared exactly and then skipped,
            // because the letter check below would fail for a Latin word in the Burmese table.
            if (key == QLatin1String("dictShortcut")) {
                QCOMPARE(burmese.text(key), QStringLiteral("Shortcut"));
                QCOMPARE(english.text(key), QStringLiteral("Shortcut"));
                continue;
            }
            // Checking both directions catches a text left untranslated as well as a Burmese one
            // that landed in the English catalogue.
            QVERIFY2(hasBurmeseLetters(burmese.text(key)), qPrintable(key));
            QVERIFY2(!hasBurmeseLetters(english.text(key)), qPrintable(key));
        }
    }

    void keysAndSettingsAreNamedInThisDesktopsWords()
    {
        for (const AppLocalizations *l10n : {&englishTexts(), &burmeseTexts()}) {
            const MacLabels labels = macLabels(*l10n, false);
#ifdef Q_OS_MACOS
            QVERIFY(labels.text("dictPressCmdV").contains(QStringLiteral("⌘V")));
            QVERIFY(labels.text("dictMicDenied").contains(QStringLiteral("System Settings")));
#else
            // Joining the table lets one search cover every text, so a new label that names a Mac
            // key or place fails here without a row of its own.
            const QString all = labels.joined();
            QVERIFY2(!all.contains(QStringLiteral("⌘")), qPrintable(all));
            QVERIFY(!all.contains(QStringLiteral("System Settings")));
            QVERIFY(!all.contains(QStringLiteral("macOS")));
            // The search is case-sensitive and matches inside words: "Options" in any label would
            // fail too, while "option" would not.
            QVERIFY(!all.contains(QStringLiteral("Option")));
            QVERIFY(labels.text("dictPressCmdV").contains(QStringLiteral("Ctrl+V")));
            QVERIFY(labels.text("pillHide").contains(QStringLiteral("Ctrl+Shift+R")));
            QVERIFY(labels.text("dictKeyRightOption").contains(QStringLiteral("Alt")));
#endif
        }
    }

    // The item names the action and not the state, so a collapsed sidebar gives "Show Sidebar" and
    // an expanded one "Hide Sidebar".
    void theSidebarItemSaysWhatItWouldDo_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("collapsed");
        QTest::addColumn<QString>("text");
        QTest::newRow("English, collapsed") << "en" << true << "Show Sidebar";
        QTest::newRow("English, expanded") << "en" << false << "Hide Sidebar";
        QTest::newRow("Burmese, collapsed") << "my" << true << "ဘေးဘားကို ပြရန်";
        QTest::newRow("Burmese, expanded") << "my" << false << "ဘေးဘားကို ဖျောက်ရန်";
    }
    void theSidebarItemSaysWhatItWouldDo()
    {
        QFETCH(QString, language);
        QFETCH(bool, collapsed);
        // QTEST compares with the named column of the current row, which is why "text" is not
        // fetched first.
        QTEST(macLabels(lookupAppLocalizations(language), collapsed).text("menuSidebar"), "text");
    }

    void theJoinChangesOnlyWithTheLanguageOrTheSidebar()
    {
        const QString english = macLabels(englishTexts(), false).joined();
        QCOMPARE(macLabels(englishTexts(), false).joined(), english);
        // 116 texts need 115 separators. The count is exact only while no text contains the
        // separator itself, so this also keeps that character out of the labels.
        QCOMPARE(english.count(QLatin1Char('|')), 115);
        QVERIFY(macLabels(englishTexts(), true).joined() != english);
        QVERIFY(macLabels(burmeseTexts(), false).joined() != english);
        QVERIFY(macLabels(burmeseTexts(), true).joined() != macLabels(burmeseTexts(), false).joined());
    }

    void theHostGetsTheTextsAgainOnlyWhenTheyChange()
    {
        test::FakeHostChannels host;
        // Declared after the host whose channel end it uses, so it is destroyed before the host.
        MacLabelsPush push(host.appEnd(HostChannels::shell));

        // WHEN the push starts THEN the host gets every text once, in English
        push.start();
        // The call arrives through the event loop, so the check is repeated until the count fits
        // or the time runs out.
        QTRY_COMPARE(labelSends(host), 1);
        const QVariantMap first = host.calls.last().argument.toMap();
        QCOMPARE(first.size(), 116);
        QCOMPARE(first.value("menuSidebar").toString(), QStringLiteral("Hide Sidebar"));

        // WHEN nothing the texts depend on changes (starting again, the sidebar as it was, a language code that
        // keeps the same catalogue) THEN nothing is sent
        push.start();
        push.setSidebarCollapsed(false);
        setCurrentAppLocale(QStringLiteral("en_GB"));
        // Proving that nothing was sent takes time: the loop keeps running for a moment so that an
        // unwanted call could arrive and be counted. Comparing at once would pass too early.
        QTest::qWait(50);
        QCOMPARE(labelSends(host), 1);

        // WHEN the sidebar collapses THEN the texts go again with the menu item's new words
        push.setSidebarCollapsed(true);
        QTRY_COMPARE(labelSends(host), 2);
        QCOMPARE(host.calls.last().argument.toMap().value("menuSidebar").toString(), QStringLiteral("Show Sidebar"));

        // WHEN the language changes THEN they go in Burmese, once
        setCurrentAppLocale(QStringLiteral("my"));
        QTRY_COMPARE(labelSends(host), 3);
        // The whole map is compared with a table built for a collapsed sidebar, so the push must
        // keep the sidebar state across the language change.
        QCOMPARE(host.calls.last().argument.toMap(), macLabels(burmeseTexts(), true).toMap());
        // Setting the language that is already current must not send the texts a fourth time.
        setCurrentAppLocale(QStringLiteral("my"));
        QTest::qWait(50);
        QCOMPARE(labelSends(host), 3);
    }

    void aPushThatHasNotStartedSendsNothing()
    {
        test::FakeHostChannels host;
        MacLabelsPush push(host.appEnd(HostChannels::shell));
        // Both changes that would make a started push send again are made here, without a call to
        // start.
        push.setSidebarCollapsed(true);
        setCurrentAppLocale(QStringLiteral("my"));
        QTest::qWait(50);
        QCOMPARE(labelSends(host), 0);
    }

    void aHostThatFailsTheTextsIsLeftAlone()
    {
        // A host end without a handler answers every call with a failure; the push logs it and goes on.
        HostChannels channels;
        // Opening the host end and setting no handler on it is what makes the calls fail.
        channels.openHostEnd(HostChannels::shell);
        MacLabelsPush push(channels.appEnd(HostChannels::shell));
        push.start();
        push.setSidebarCollapsed(true);
        QTest::qWait(50);
        // The new sidebar state is kept although the host took none of the texts.
        QVERIFY(push.sidebarCollapsed());
    }
};

// The guiless main gives a core application, so the waits above have an event loop but no display
// is needed. The moc include must follow because a Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestMacLabels)
#include "tst_mac_labels.moc"
