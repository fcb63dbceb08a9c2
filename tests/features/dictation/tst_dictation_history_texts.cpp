/*
 * Checks the plain functions that turn history entries into the column's texts: the count line, a
 * take's length, its day label, and the message and icon of a take without speech. The functions
 * take all they need as arguments, including the language and the current time, so no backend,
 * scope or waiting is involved. Most cases sit at the edges of rounding, the calendar or an
 * unknown value.
 */
#include "core/l10n/app_localizations.h"
#include "features/dictation/qml/dictation_history_texts.h"

#include <QTest>
#include <QTimeZone>

using namespace corvella;

namespace {

const AppLocalizations &historyEnglish()
{
    return lookupAppLocalizations(QStringLiteral("en"));
}

// Sets what the count line depends on, the kind and the seconds; the shared id does no harm, as no
// entry is looked up.
DictationEntry takeOf(DictationKind kind, double seconds)
{
    DictationEntry entry;
    entry.id = QStringLiteral("e");
    entry.kind = kind;
    entry.seconds = seconds;
    return entry;
}

} // namespace

// The history's header, lengths, day labels and the messages of takes without speech.
class TestDictationHistoryTexts : public QObject
{
    Q_OBJECT

private slots:
    void theHeaderCountsWrittenEntries()
    {
        QCOMPARE(dictationHistoryCountLine(historyEnglish(), {takeOf(DictationKind::written, 65.4)}),
                 QStringLiteral("1 dictation · 2 min"));
        // Two written takes of 60 s make 120 s, which is exactly 2 min and is not rounded further.
        // Counting the failed take's 600 s would give 12 min.
        QCOMPARE(dictationHistoryCountLine(historyEnglish(), {takeOf(DictationKind::written, 60), takeOf(DictationKind::written, 60),
                                                              takeOf(DictationKind::failed, 600)}),
                 QStringLiteral("2 dictations · 2 min"));
        // Without a written entry the line is empty, not a count of zero.
        QCOMPARE(dictationHistoryCountLine(historyEnglish(), {takeOf(DictationKind::notHeard, 0), takeOf(DictationKind::failed, 3)}),
                 QString());
        // One second already shows as 1 minute, since minutes are rounded up. The numbers keep
        // their Western digits in Burmese.
        QCOMPARE(dictationHistoryCountLine(lookupAppLocalizations(QStringLiteral("my")), {takeOf(DictationKind::written, 1)}),
                 QStringLiteral("အသံစာ 1 ခု · 1 မိနစ်"));
    }

    void lengths_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("a minute and five") << 65.4 << "1:05";
        // Seconds are padded to two digits, minutes are not.
        QTest::newRow("seven") << 7.0 << "0:07";
        // Rounding comes before the split into minutes and seconds: 59.6 s becomes 60 s and then
        // 1:00. The other order would give 0:60.
        QTest::newRow("rounds up to a minute") << 59.6 << "1:00";
        // 754 s is 12 times 60 plus 34.
        QTest::newRow("long") << 754.0 << "12:34";
    }
    void lengths()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(dictationLengthText(seconds), text);
    }

    void dayLabels_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("label");
        const QTimeZone berlin("Europe/Berlin");
        // A fixed time and zone, so the labels don't depend on when or where the test runs.
        const QDateTime noon(QDate(2026, 3, 14), QTime(12, 0), berlin);
        QTest::newRow("today") << noon << QDate(2026, 3, 14) << "TODAY";
        QTest::newRow("yesterday") << noon << QDate(2026, 3, 13) << "YESTERDAY";
        // From two days back the label is the weekday and date in capitals.
        QTest::newRow("the day before") << noon << QDate(2026, 3, 12) << "THU, MAR 12";
        // Clocks went forward on 29 March: at half past midnight on the 30th, midnight less 24 hours is still the
        // 28th, but the 29th is yesterday.
        const QDateTime afterTheChange(QDate(2026, 3, 30), QTime(0, 30), berlin);
        // The 29th had only 23 hours in Berlin, so the label must come from calendar dates and not
        // from hours passed.
        QTest::newRow("the day after a clock change") << afterTheChange << QDate(2026, 3, 29) << "YESTERDAY";
        // The other side of the same edge: the 28th must not pass for yesterday.
        QTest::newRow("two days after a clock change") << afterTheChange << QDate(2026, 3, 28) << "SAT, MAR 28";
    }
    void dayLabels()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDate, day);
        QFETCH(QString, label);
        QCOMPARE(dictationDayLabel(historyEnglish(), day, now), label);
    }

    void takesWithoutSpeech_data()
    {
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("icon");
        QTest::newRow("silent microphone") << "silentMic" << "No sound from the microphone — nothing was sent" << "micOff";
        QTest::newRow("distant voices") << "farOnly" << "Only distant voices — nothing was sent" << "farVoice";
        QTest::newRow("no speech") << "noSpeech" << "Didn't hear anything — nothing was sent" << "ear";
        // An unknown verdict gets the same message and icon as "noSpeech", so a new one still
        // shows something sensible.
        QTest::newRow("anything else") << "loudFan" << "Didn't hear anything — nothing was sent" << "ear";
    }
    void takesWithoutSpeech()
    {
        QFETCH(QString, verdict);
        QFETCH(QString, message);
        QFETCH(QString, icon);
        QCOMPARE(dictationNotHeardMessage(historyEnglish(), verdict), message);
        QCOMPARE(dictationNotHeardIcon(verdict), icon);
    }
};

QTEST_GUILESS_MAIN(TestDictationHistoryTexts)
#include "tst_dictation_history_texts.moc"
