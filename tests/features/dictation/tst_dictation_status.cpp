/*
 * Checks how a host's answer about dictation becomes a status, and how that status becomes a
 * single strip line with a dot, a title and a settings pane. Most strip rows start from a fully
 * permitted answer and change a few keys before it goes through fromAnswer and dictationStripLine;
 * rows with two problems at once fix which one wins. Separate tests cover the key names, the
 * choice of the open clash, and the level wave, which takes no status and keeps a history of
 * twelve levels.
 */
#include "core/l10n/app_localizations.h"
#include "features/dictation/qml/dictation_level_wave.h"
#include "features/dictation/qml/dictation_status.h"

#include <QTest>

using namespace corvella;

namespace {

const AppLocalizations &statusEnglish()
{
    // Built on first use and kept until the program ends, so the returned reference stays valid
    // for every caller.
    static AppLocalizationsEn l10n;
    return l10n;
}

// A host that has allowed everything, with dictation on: each row of the strip table takes one thing away.
QVariantMap readyHost()
{
    return QVariantMap{{"dictationOn", true}, {"inputMonitoring", true}, {"postEvents", true}, {"mic", "granted"},
                       {"dictationKey", "fn"}};
}

// The map is taken by value, so the caller's copy stays unchanged and calls can be nested. An
// invalid QVariant() removes the key, which lets a row test a missing answer as distinct from a
// false one.
QVariantMap with(QVariantMap map, const QString &key, const QVariant &value)
{
    if (value.isValid())
        map.insert(key, value);
    else
        map.remove(key);
    return map;
}

// With no "kept" key and the weight "clash" this counts as open; tests that need a closed one add
// "kept" or change the weight.
QVariantMap openClash()
{
    return QVariantMap{{"id", "z"}, {"kind", "app"}, {"weight", "clash"}, {"app", "Talky"}};
}

} // namespace

class TestDictationStatus : public QObject
{
    Q_OBJECT

private slots:
    void defaults()
    {
        // An invalid answer, or one that is not a map, gives no status at all, whereas a map with
        // missing keys gives a status filled with defaults.
        QVERIFY(!DictationStatus::fromAnswer(QVariant()));
        QVERIFY(!DictationStatus::fromAnswer(QVariant(QStringLiteral("settings"))));
        // The text "true" is not taken for a boolean, so dictationOn stays false below.
        const DictationStatus status = *DictationStatus::fromAnswer(QVariantMap{{"dictationOn", "true"}});
        QVERIFY(status.dictationAllowed);
        QVERIFY(!status.dictationOn);
        QVERIFY(!status.copyOnly);
        QCOMPARE(status.dictationKey, QStringLiteral("fn"));
        QCOMPARE(status.dictationShortcut, QStringLiteral("⌃⌥Space"));
        QCOMPARE(status.mic, QStringLiteral("undetermined"));
        QVERIFY(status.micName.isEmpty());
        QVERIFY(status.clashes.isEmpty());
        QVERIFY(!status.openClash());
    }

    void stripLine_data()
    {
        // The column is a QVariant because the first row has no answer. The maps are wrapped in
        // QVariant(...) since Qt Test wants the streamed type to match the column's.
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<int>("dot");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("pane");
        const QVariantMap ready = readyHost();
        const int grey = DictationStripLine::grey;
        const int amber = DictationStripLine::amber;
        const int green = DictationStripLine::green;
        QTest::newRow("no answer yet") << QVariant() << grey << "Checking…" << "";
        // The microphone is denied here as well, yet no pane is offered: not being allowed
        // outranks a denied microphone.
        QTest::newRow("not allowed") << QVariant(with(with(ready, "dictationAllowed", false), "mic", "denied")) << grey
                                     << "Dictation isn't available right now" << "";
        // Input Monitoring is missing too, but the microphone is named first.
        QTest::newRow("microphone off, even while on") << QVariant(with(with(ready, "mic", "denied"), "inputMonitoring", false))
                                                       << amber << "The microphone is turned off for Corvella" << "microphone";
        // Both permissions are missing and Input Monitoring is asked for first; the next row shows
        // what is asked once only Accessibility is left.
        QTest::newRow("no input monitoring") << QVariant(with(with(ready, "inputMonitoring", false), "postEvents", false)) << amber
                                             << "Allow Input Monitoring so Corvella can see the dictation key" << "inputMonitoring";
        QTest::newRow("no accessibility") << QVariant(with(ready, "postEvents", false)) << amber
                                          << "Allow Accessibility so Corvella can paste where you type" << "accessibility";
        // The map has no dictationShortcut, so the title falls back on the default ⌃⌥Space, and
        // the "fn" key it does carry is ignored in this mode.
        QTest::newRow("copy mode never asks for either")
            << QVariant(with(with(with(ready, "dictationMode", "copy"), "inputMonitoring", false), "postEvents", false))
            << green << "Ready · press ⌃⌥Space in any app" << "";
        QTest::newRow("ready") << QVariant(ready) << green << "Ready · hold fn in any app" << "";
        QTest::newRow("ready on the right key") << QVariant(with(ready, "dictationKey", "rightOption")) << green
                                                << "Ready · hold Right Alt in any app" << "";
        // Amber does not imply a pane: a clash colours the dot but leaves the pane, and so the
        // button label, empty.
        QTest::newRow("an open clash while on") << QVariant(with(ready, "dictationClashes", QVariantList{openClash()})) << amber
                                                << "Talky also uses fn" << "";
        // Each of the two is closed for its own reason: one is kept, the other weighs only as a
        // note.
        QVariantMap kept = openClash();
        kept.insert("kept", true);
        QVariantMap note = openClash();
        note.insert("weight", "note");
        QTest::newRow("kept clashes and notes stay green")
            << QVariant(with(ready, "dictationClashes", QVariantList{kept, note})) << green << "Ready · hold fn in any app" << "";
        // Being off is decided before clashes are looked at, so the same clash that turns the dot
        // amber above changes nothing here.
        QTest::newRow("an open clash while off stays grey")
            << QVariant(with(with(ready, "dictationOn", false), "dictationClashes", QVariantList{openClash()})) << grey
            << "Dictation is off" << "";
        QTest::newRow("no dictationOn is off") << QVariant(with(ready, "dictationOn", QVariant())) << grey << "Dictation is off" << "";
    }
    void stripLine()
    {
        QFETCH(QVariant, answer);
        QFETCH(int, dot);
        QFETCH(QString, title);
        QFETCH(QString, pane);
        // The optional is passed on without being dereferenced, since "no answer yet" has no
        // status to read.
        const DictationStripLine line = dictationStripLine(DictationStatus::fromAnswer(answer), statusEnglish());
        QCOMPARE(int(line.dot), dot);
        QCOMPARE(line.title, title);
        QCOMPARE(line.pane, pane);
        // The button has a label exactly when there is a pane for it to open.
        QCOMPARE(line.buttonLabel.isEmpty(), pane.isEmpty());
    }

    void keyNames_data()
    {
        QTest::addColumn<QVariantMap>("answer");
        QTest::addColumn<QString>("keyLabel");
        QTest::addColumn<QString>("clashKeyName");
        QTest::newRow("fn") << QVariantMap{{"dictationKey", "fn"}} << "fn" << "fn";
        QTest::newRow("right key") << QVariantMap{{"dictationKey", "rightOption"}} << "Right Alt" << "Right Alt";
        QTest::newRow("left key, as the host names it") << QVariantMap{{"dictationKey", "leftOption"}} << "Left Alt" << "Left Alt";
        // A key name that is not known falls back to fn instead of showing the raw value.
        QTest::newRow("unknown key") << QVariantMap{{"dictationKey", "capsLock"}} << "fn" << "fn";
        // A dictationKey is given as well, to show that the shortcut wins over it in copy mode.
        QTest::newRow("copy mode names the shortcut")
            << QVariantMap{{"dictationMode", "copy"}, {"dictationKey", "rightOption"}, {"dictationShortcut", "⌘⇧D"}} << "⌘⇧D" << "⌘⇧D";
    }
    void keyNames()
    {
        QFETCH(QVariantMap, answer);
        QFETCH(QString, keyLabel);
        QFETCH(QString, clashKeyName);
        const DictationStatus status = *DictationStatus::fromAnswer(answer);
        QCOMPARE(status.keyLabel(statusEnglish()), keyLabel);
        QCOMPARE(status.clashKeyName(statusEnglish()), clashKeyName);
    }

    void openClashIsTheFirstNotKept()
    {
        // The kept clash and the note are placed ahead of the open one, so taking simply the first
        // entry of the list would fail.
        QVariantMap kept = openClash();
        kept.insert("id", "kept");
        kept.insert("kept", true);
        QVariantMap note = openClash();
        note.insert("id", "note");
        note.insert("weight", "note");
        QVariantMap second = openClash();
        second.insert("id", "second");
        const DictationStatus status = *DictationStatus::fromAnswer(QVariantMap{{"dictationClashes", QVariantList{kept, note, second}}});
        QCOMPARE(status.openClash()->id, QStringLiteral("second"));
    }

    void levelWaveKeepsTheLastTwelve()
    {
        // GIVEN a wave made with a level that is not the test's
        DictationLevelWave wave;
        // A level set before componentComplete() is not recorded, so the history starts empty.
        wave.setLevel(0.9);
        wave.componentComplete();
        QVERIFY(wave.levels().isEmpty());
        // WHEN five levels arrive, the bars left of them rest at the lowest height
        for (double level : {0.5, 0.6, 0.7, 0.0, 2.0})
            wave.setLevel(level);
        QCOMPARE(wave.levels().size(), 5);
        // Five levels fill bars 7 to 11 from the right, which leaves bars 0 to 6 without a level
        // and at the minimum height of 3.
        for (int bar = 0; bar < 7; ++bar)
            QCOMPARE(DictationLevelWave::barHeight(wave.shownLevel(bar)), 3.0);
        QCOMPARE(wave.shownLevel(7), 0.5);
        // Half of the full height of 18 gives 9. Bar 10 holds 0.0 and is lifted to the minimum of
        // 3, and bar 11 holds 2.0 and is capped at 18.
        QCOMPARE(DictationLevelWave::barHeight(wave.shownLevel(7)), 9.0);
        QCOMPARE(DictationLevelWave::barHeight(wave.shownLevel(10)), 3.0);
        QCOMPARE(DictationLevelWave::barHeight(wave.shownLevel(11)), 18.0);
        // THEN after twenty, the last twelve show, the newest at the right
        for (int i = 0; i < 20; ++i)
            wave.setLevel(i / 20.0);
        // The loop sends 0/20 to 19/20, so the twelve kept are 8/20 to 19/20 and the five earlier
        // levels are gone too.
        QCOMPARE(wave.levels().size(), 12);
        QCOMPARE(wave.shownLevel(0), 8 / 20.0);
        QCOMPARE(wave.shownLevel(11), 19 / 20.0);
        // Opacity depends on the bar's position alone, rising from 0.35 at the oldest bar towards
        // the newest.
        QVERIFY(DictationLevelWave::barOpacity(11) > DictationLevelWave::barOpacity(0));
        QCOMPARE(DictationLevelWave::barOpacity(0), 0.35);
    }
};

QTEST_MAIN(TestDictationStatus)
#include "tst_dictation_status.moc"
