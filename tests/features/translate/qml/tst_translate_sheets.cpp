/*
 * Checks the decisions behind the translate sheets without showing any of them. The picker tests
 * go from translate_lang::sections(), which sorts languages into recent, featured and all, to
 * TranslateLangListModel, which turns such sections into lines. The fix tests set the languages of
 * a turn first and then pick chips, since a change is measured against that starting state.
 * TranslateShowModel takes its button from a TranslateVoiceNotifier that the tests set by hand,
 * and from a clock they can move. TranslateStartModel is asked for the answers and texts of the
 * start sheet.
 */
#include "core/l10n/current_app_locale.h"
#include "features/translate/qml/translate_fix_model.h"
#include "features/translate/qml/translate_lang_choices.h"
#include "features/translate/qml/translate_lang_list_model.h"
#include "features/translate/qml/translate_show_model.h"
#include "features/translate/qml/translate_start_model.h"
#include "features/translate/qml/translate_voice_notifier.h"

#include <QSignalSpy>
#include <QTest>

using namespace corvella;

namespace {

QStringList sheetCodes(const QVariantList &chips)
{
    QStringList codes;
    for (const QVariant &chip : chips)
        codes << chip.toMap().value("code").toString();
    return codes;
}

// A missing chip gives "<absent>", so it cannot pass for a chip that is there with an empty note.
QString sheetNoteOf(const QVariantList &chips, const QString &code)
{
    for (const QVariant &chip : chips)
        if (chip.toMap().value("code") == code)
            return chip.toMap().value("note").toString();
    return QStringLiteral("<absent>");
}

// Languages appear as their bare code and other lines as kind and title, for example
// "section:Recent", so one list shows the order of headings and rows.
QStringList lineKinds(const TranslateLangListModel &model)
{
    QStringList kinds;
    for (const TranslateLangLine &line : model.rows())
        kinds << (line.kind == QLatin1String("language") ? line.code : line.kind + ':' + line.title);
    return kinds;
}

} // namespace

// The translate sheets' decisions: the language picker's sections for a search, the fix sheet's chips and its
// "Translate again", the full-screen voice button with its one-second guard, and the start sheet's answer.
class TestTranslateSheets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setCurrentAppLocale(QStringLiteral("en")); }

    void excludedLanguageIsNowhere()
    {
        // The arguments are the search text, the excluded language, the recent ones and whether
        // "auto" may be offered. The excluded "my" is also among the recent ones and has to go
        // from there too.
        const TranslateLangSections found = translate_lang::sections({}, "my", {"my", "ja"}, true);
        QVERIFY(!found.recent.contains("my") && !found.featured.contains("my") && !found.all.contains("my"));
        QCOMPARE(found.recent, (QStringList{"ja"}));
    }

    void recentLanguagesHeadTheList()
    {
        const TranslateLangSections found = translate_lang::sections({}, {}, {"ja", "VIETNAMESE"}, false);
        QCOMPARE(found.recent, (QStringList{"ja", "VIETNAMESE"}));
        // "ja" is normally featured, as the search for its native name below shows, but is left
        // out here because it already stands under the recent languages.
        QCOMPARE(found.featured, (QStringList{"my", "th", "ko", "ms", "zh", "en"}));
        // Unlike "ja" in the featured section, a recent language keeps its place in the full list.
        QCOMPARE(found.all.first(), "VIETNAMESE");
        QVERIFY(!found.showAuto);
    }

    void searching_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("featured");
        QTest::addColumn<QStringList>("all");
        QTest::newRow("thai") << "thai" << QStringList{"th"} << QStringList{};
        QTest::newRow("padded") << " thai " << QStringList{"th"} << QStringList{};
        // The search also looks at table codes, so "none" finds Burmese instead of finding
        // nothing.
        QTest::newRow("table code of Burmese") << "none" << QStringList{"my"} << QStringList{};
        QTest::newRow("table code with underscore") << "scots_gaelic" << QStringList{} << QStringList{"SCOTS_GAELIC"};
        QTest::newRow("native name") << QStringLiteral("日本") << QStringList{"ja"} << QStringList{};
        QTest::newRow("nothing") << "qqqq" << QStringList{} << QStringList{};
    }
    void searching()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, featured);
        QFETCH(QStringList, all);
        // A recent language is passed and "auto" is allowed on purpose: a search must hide both,
        // and a recent language that matches shows up in its ordinary section.
        const TranslateLangSections found = translate_lang::sections(query, {}, {"ja"}, true);
        QVERIFY(!found.showAuto);
        QVERIFY(found.recent.isEmpty());
        QCOMPARE(found.featured, featured);
        QCOMPARE(found.all, all);
    }

    void theListLinesAndTheirChecks()
    {
        TranslateLangListModel model;
        model.setAllowAuto(true);
        model.setRecent({"ja"});
        model.setFooter("A note");
        model.setCurrent("auto");
        QCOMPARE(model.rows().first().kind, "auto");
        QVERIFY(model.rows().first().checked);
        // mid(1, 3) skips the "auto" line and takes the three lines after it.
        QCOMPARE(lineKinds(model).mid(1, 3), (QStringList{"section:Recent", "ja", "section:FEATURED"}));
        QCOMPARE(model.rows().last().kind, "footer");

        model.setQuery("qqqq");
        // With no match the section headings and the "auto" line go as well, and the footer stays.
        QCOMPARE(lineKinds(model), (QStringList{"footer:A note"}));

        model.setQuery({});
        model.setCurrent({});
        for (const TranslateLangLine &line : model.rows())
            QVERIFY2(!line.checked, qPrintable(line.code));
        model.setAllowAuto(false);
        // "auto" is current but not allowed, so it must neither appear as a line nor leave a check
        // on another one.
        model.setCurrent("auto");
        for (const TranslateLangLine &line : model.rows())
            QVERIFY2(!line.checked && line.kind != QLatin1String("auto"), qPrintable(line.code));
        model.setCurrent("th");
        const auto thai = std::find_if(model.rows().cbegin(), model.rows().cend(), [](const TranslateLangLine &l) { return l.code == "th"; });
        QVERIFY(thai->checked);
        // The title is the language's own name and the subtitle its English one.
        QCOMPARE(thai->title, QStringLiteral("ไทย"));
        QCOMPARE(thai->subtitle, "Thai");
    }

    void fixHeardAsMineMovesTheTarget()
    {
        TranslateFixModel fix;
        fix.setMyLang("my");
        fix.setTheirLang("th");
        fix.setHeardLang("th");
        fix.setToLang("my");
        // Filling in the turn's languages does not count as a change; that takes a pick.
        QVERIFY(!fix.changed());
        fix.pickHeard("my");
        // The turn was heard as "th" and translated into "my". Once "my" is what was heard, it
        // cannot be the target too, so the target moves to the other person's language.
        QCOMPARE(fix.to(), "th");
        QCOMPARE(fix.into(), (QStringList{"th"}));
        QVERIFY(fix.changed());
        QCOMPARE(fix.result(), (QVariantMap{{"heardLang", "my"}, {"toLang", "th"}}));
    }

    void fixListsWhatWasHeardAndWhoItIsFor()
    {
        TranslateFixModel fix;
        fix.setMyLang("my");
        fix.setTheirLang("th");
        fix.setHeardLang("ja");
        fix.setToLang("en");
        // What was heard comes first, then my language and theirs, without repeats: with "th"
        // heard, the list in a later test starts with "th", "my".
        QCOMPARE(fix.saidIn(), (QStringList{"ja", "my", "th"}));
        QCOMPARE(sheetNoteOf(fix.saidInChips(), "ja"), "heard");
        QCOMPARE(sheetNoteOf(fix.saidInChips(), "my"), "");
        // The old target "en" is neither person's language but stays on offer after them; "ja" is
        // missing because it is what was heard.
        QCOMPARE(fix.into(), (QStringList{"my", "th", "en"}));
        QCOMPARE(sheetNoteOf(fix.intoChips(), "my"), "for me");
        QCOMPARE(sheetNoteOf(fix.intoChips(), "th"), "for them");
        QCOMPARE(sheetNoteOf(fix.intoChips(), "en"), "");
    }

    void fixWithoutTheirLanguageMovesToTheOldTarget()
    {
        TranslateFixModel fix;
        fix.setMyLang("my");
        fix.setHeardLang("ko");
        fix.setToLang("my");
        fix.pickHeard("my");
        QCOMPARE(fix.to(), "my");
        QVERIFY(!fix.into().contains("my"));
    }

    void choosingTheSelectedChipChangesNothing()
    {
        TranslateFixModel fix;
        fix.setMyLang("my");
        fix.setTheirLang("th");
        fix.setHeardLang("th");
        fix.setToLang("my");
        fix.pickHeard("th");
        fix.pickTo("my");
        QVERIFY(!fix.changed());
        QVERIFY(sheetCodes(fix.saidInChips()) == fix.saidIn());
    }

    void moreAddsALanguageOnceAndHearsIt()
    {
        TranslateFixModel fix;
        fix.setMyLang("my");
        fix.setTheirLang("th");
        fix.setHeardLang("th");
        fix.setToLang("my");
        fix.addMore("VIETNAMESE");
        // The second call must not add the chip again.
        fix.addMore("VIETNAMESE");
        QCOMPARE(fix.saidIn(), (QStringList{"th", "my", "VIETNAMESE"}));
        QCOMPARE(fix.heard(), "VIETNAMESE");
        // "my" is already in the list, so it is just selected and the list stays as it was.
        fix.addMore("my");
        QCOMPARE(fix.saidIn(), (QStringList{"th", "my", "VIETNAMESE"}));
        QCOMPARE(fix.heard(), "my");
    }

    // The first three columns hold turn ids, and the button belongs to "t1". Loading this turn
    // beats playing it, playing beats replay, and replay needs either the id among the voiced ones
    // or the turn's own flag. A loading voice disables the button, even when it is another turn's,
    // unless this turn is playing.
    void voiceButtonPrecedence_data()
    {
        QTest::addColumn<QString>("loading");
        QTest::addColumn<QString>("playing");
        QTest::addColumn<QStringList>("voiced");
        QTest::addColumn<bool>("hasVoice");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("loading wins") << "t1" << "t1" << QStringList{"t1"} << true << "loading" << false;
        QTest::newRow("playing") << "" << "t1" << QStringList{"t1"} << true << "playing" << true;
        QTest::newRow("voiced by id") << "" << "" << QStringList{"t1"} << false << "replay" << true;
        QTest::newRow("has a voice") << "" << "" << QStringList{} << true << "replay" << true;
        QTest::newRow("play") << "" << "" << QStringList{} << false << "play" << true;
        QTest::newRow("another loads") << "t2" << "" << QStringList{} << false << "play" << false;
        QTest::newRow("another loads, this plays") << "t2" << "t1" << QStringList{} << false << "playing" << true;
    }
    void voiceButtonPrecedence()
    {
        QFETCH(QString, loading);
        QFETCH(QString, playing);
        QFETCH(QStringList, voiced);
        QFETCH(bool, hasVoice);
        QFETCH(QString, kind);
        QFETCH(bool, enabled);
        TranslateVoiceNotifier voice;
        TranslateShowModel show;
        show.setTurnId("t1");
        show.setToLang("th");
        show.setTurnHasVoice(hasVoice);
        show.setVoice(&voice);
        // Set after setVoice(), so the button has to follow a change in the notifier and not just
        // its state when attached.
        voice.set(loading, playing, voiced);
        QCOMPARE(show.buttonKind(), kind);
        QCOMPARE(show.buttonEnabled(), enabled);
        if (kind == QLatin1String("playing"))
            QCOMPARE(show.buttonLabel(), QStringLiteral("Speaking ไทย…"));
    }

    void aStopInTheFirstSecondIsIgnored()
    {
        QDateTime now(QDate(2026, 3, 5), QTime(10, 0), Qt::UTC);
        TranslateVoiceNotifier voice;
        TranslateShowModel show;
        // The clock reads the local variable by reference, so moving that variable moves the
        // model's time without waiting.
        show.setClock([&now] { return now; });
        show.setTurnId("t1");
        show.setVoice(&voice);
        QSignalSpy plays(&show, &TranslateShowModel::playRequested);
        // Nothing plays yet, so no guard applies and the request goes out at once.
        show.tap();
        QCOMPARE(plays.count(), 1);
        // Seeing the turn play at 10:00:00.000 starts the guard. The tap 900 ms later is dropped;
        // after 150 ms more, at 1050 ms, it passes. The same signal carries both the play and the
        // stop request.
        voice.set({}, "t1", {});
        now = now.addMSecs(900);
        show.tap();
        QCOMPARE(plays.count(), 1);
        now = now.addMSecs(150);
        show.tap();
        QCOMPARE(plays.count(), 2);
        // Playback seen to begin again starts a new guard.
        voice.set({}, {}, {"t1"});
        // The clock has not moved since the last tap that passed, so the next one is dropped
        // purely because playback stopped and began again.
        voice.set({}, "t1", {"t1"});
        show.tap();
        QCOMPARE(plays.count(), 2);
    }

    void startAnswersWithTheVoiceChoice()
    {
        TranslateSession latest;
        latest.id = "s1";
        latest.langA = "my";
        latest.langB = "th";
        latest.turnCount = 1;
        latest.updatedAt = QDateTime(QDate(2026, 3, 5), QTime(9, 5));
        TranslateStartModel start;
        start.setLatest(latest);
        start.setVoice(true);
        // A null session id in the answer means a new conversation.
        QVERIFY(start.newChoice().value("sessionId").isNull());
        // The voice choice was set to true, but while voice is not offered the answer must still
        // say false.
        QCOMPARE(start.newChoice().value("voice"), false);
        start.setVoiceOffered(true);
        // Chosen again now that voice is offered, and this time the answers carry it, for a new
        // conversation as well as a continued one.
        start.setVoice(true);
        QVERIFY(start.newChoice().value("sessionId").isNull());
        QCOMPARE(start.newChoice().value("voice"), true);
        QCOMPARE(start.continueChoice(), (QVariantMap{{"sessionId", "s1"}, {"voice", true}}));
        QCOMPARE(start.factsLine(), QStringLiteral("🇲🇲 ⇄ 🇹🇭 · 9:05 AM · 1 turn"));
        // A conversation without a title gives an empty line, not a substitute text.
        QCOMPARE(start.titleLine(), QString());
        latest.turnCount = 0;
        latest.title = QStringLiteral("At the station");
        start.setLatest(latest);
        QVERIFY(start.factsLine().endsWith(" · 0 turns"));
        QCOMPARE(start.titleLine(), "At the station");
    }
};

QTEST_GUILESS_MAIN(TestTranslateSheets)
#include "tst_translate_sheets.moc"
