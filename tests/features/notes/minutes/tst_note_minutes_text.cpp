/*
 * Checks the generated minutes as complete strings, so that a changed blank line, bullet or label
 * fails, and checks which notes may offer them. Both tests are table driven: each row gives
 * columns that are laid over a base meeting note, which is then parsed with Note::fromJson. The
 * minutes rows also name a language, which is made current before the text is built.
 */
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "features/notes/minutes/note_minutes_text.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace corvella;

// The minutes text, line for line, and which notes are offered it.
class TestNoteMinutesText : public QObject
{
    Q_OBJECT

    // A meeting note created at local noon of the day, so that the date does not depend on the time zone.
    static Note note(const QJsonObject &columns)
    {
        const QDateTime created(QDate(2026, 5, 12), QTime(12, 0));
        QJsonObject row{{"id", "n1"}, {"user_id", "u1"}, {"title", "Weekly sync"}, {"category", "meeting"},
                        {"created_at", created.toUTC().toString(Qt::ISODateWithMs)},
                        {"updated_at", created.toUTC().toString(Qt::ISODateWithMs)}};
        // A row's columns replace the base values of the same name: {"title", "  "} takes the
        // place of "Weekly sync", while keys that aren't given keep their base value.
        for (auto it = columns.begin(); it != columns.end(); ++it)
            row.insert(it.key(), it.value());
        return Note::fromJson(row);
    }

    // Wraps each name in an object with a "name" key, the shape in which the note's speakers
    // column holds them.
    static QJsonArray speakers(const QStringList &names)
    {
        QJsonArray list;
        for (const QString &name : names)
            list.append(QJsonObject{{"name", name}});
        return list;
    }

    static const QJsonObject &example()
    {
        // Built on the first call and kept for the rest of the run, so the returned reference
        // stays valid.
        static const QJsonObject extraction{
            {"decisions", QJsonArray{"Ship on Friday"}},
            {"actionItems", QJsonArray{QJsonObject{{"text", "Write the release notes"}, {"owner", "Aye"}}}},
            {"questions", QJsonArray{"Is the budget approved?"}}};
        return extraction;
    }

private slots:
    void minutes_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QJsonObject>("columns");
        QTest::addColumn<QString>("minutes");

        // Fixes the full layout: title and date, the people present, then decisions, action items
        // and open questions, each under its heading with a blank line before it, and the closing
        // line. An action item with an owner puts the owner before the dash.
        QTest::newRow("the example") << "en" << QJsonObject{{"speakers", speakers({"Aye", "Ben"})}, {"extractions", example()}}
                                     << QString::fromUtf8("Weekly sync — May 12\n"
                                                          "Present: Aye, Ben\n"
                                                          "\n"
                                                          "Decisions\n"
                                                          "• Ship on Friday\n"
                                                          "\n"
                                                          "Action items\n"
                                                          "• Aye — Write the release notes\n"
                                                          "\n"
                                                          "Still open\n"
                                                          "• Is the budget approved?\n"
                                                          "\n"
                                                          "Made with Corvella");

        // Each gap has its own fallback. A blank title becomes "Share note", an empty speaker list
        // drops the "Present" line, " Book room " is trimmed, and an owner of spaces leaves out
        // both the name and the dash. Sections without items get no heading, so decisions and open
        // questions are absent.
        QTest::newRow("blank title, no speaker names, an item without owner")
            << "en"
            << QJsonObject{{"title", "  "},
                           {"speakers", QJsonArray{}},
                           {"extractions", QJsonObject{{"actionItems", QJsonArray{QJsonObject{{"text", " Book room "}, {"owner", "  "}}}}}}}
            << QString::fromUtf8("Share note — May 12\n\nAction items\n• Book room\n\nMade with Corvella");

        // The groups point at items by their position in the flat lists, and counts holds the
        // lengths of those lists: 3 decisions, 2 action items and 2 questions. "Brand" takes
        // decision 0, action item 0 and question 1; "Hiring" takes decision 1, action item 1 and
        // question 0. Decision 2 is left out of both groups on purpose for the row below.
        const QJsonObject grouped{
            {"decisions", QJsonArray{"Use the new logo", "Hire two people", "Keep Fridays free"}},
            {"actionItems", QJsonArray{QJsonObject{{"text", "Send the brief"}, {"owner", "Ben"}}, QJsonObject{{"text", "Post the ad"}}}},
            {"questions", QJsonArray{"Which printer?", "What budget?"}},
            {"topicGroups",
             QJsonObject{{"counts", QJsonObject{{"decisions", 3}, {"actionItems", 2}, {"questions", 2}}},
                         {"groups", QJsonArray{QJsonObject{{"topic", "Brand"}, {"decisions", QJsonArray{0}},
                                                           {"actionItems", QJsonArray{0}}, {"questions", QJsonArray{1}}},
                                               QJsonObject{{"topic", "Hiring"}, {"decisions", QJsonArray{1}},
                                                           {"actionItems", QJsonArray{1}}, {"questions", QJsonArray{0}}}}}}}};
        // Decision 2, "Keep Fridays free", belongs to no group, so it lands in an added third
        // section, "Also discussed", instead of being lost. Questions are not split by topic: both
        // stand under "Still open" in the order of the flat list, even though the groups refer to
        // them the other way round.
        QTest::newRow("grouped with leftovers")
            << "en" << QJsonObject{{"extractions", grouped}}
            << QString::fromUtf8("Weekly sync — May 12\n"
                                 "\n"
                                 "1. Brand\n"
                                 "Decided: Use the new logo\n"
                                 "• Ben — Send the brief\n"
                                 "\n"
                                 "2. Hiring\n"
                                 "Decided: Hire two people\n"
                                 "• Post the ad\n"
                                 "\n"
                                 "3. Also discussed\n"
                                 "Decided: Keep Fridays free\n"
                                 "\n"
                                 "Still open\n"
                                 "• Which printer?\n"
                                 "• What budget?\n"
                                 "\n"
                                 "Made with Corvella");

        // The date, the labels and the closing line follow the language, while the note's own
        // title, names and decisions stay as they were written.
        QTest::newRow("Burmese date and labels")
            << "my" << QJsonObject{{"speakers", speakers({"Aye"})}, {"extractions", QJsonObject{{"decisions", QJsonArray{"Ship"}}}}}
            << QString::fromUtf8("Weekly sync — မေ 12 ရက်\n"
                                 "တက်ရောက်သူ: Aye\n"
                                 "\n"
                                 "ဆုံးဖြတ်ချက်များ\n"
                                 "• Ship\n"
                                 "\n"
                                 "Corvella နဲ့ ပြုလုပ်ထားပါတယ်");
    }
    void minutes()
    {
        QFETCH(QString, language);
        QFETCH(QJsonObject, columns);
        QFETCH(QString, minutes);
        // Must come before l10nForCurrentLocale, which reads the current language. Each row sets
        // it anew, so the Burmese row can't affect another one.
        setCurrentAppLocale(language);
        QCOMPARE(noteMinutesText(l10nForCurrentLocale(), note(columns)), minutes);
    }

    void canShareMinutes_data()
    {
        QTest::addColumn<QJsonObject>("columns");
        QTest::addColumn<bool>("offered");
        QTest::newRow("meeting with a decision") << QJsonObject{{"extractions", QJsonObject{{"decisions", QJsonArray{"x"}}}}} << true;
        QTest::newRow("meeting with an action item")
            << QJsonObject{{"extractions", QJsonObject{{"actionItems", QJsonArray{QJsonObject{{"text", "x"}}}}}}} << true;
        // Open questions alone are not enough; a meeting needs a decision or an action item before
        // its minutes are offered.
        QTest::newRow("meeting with questions only") << QJsonObject{{"extractions", QJsonObject{{"questions", QJsonArray{"x"}}}}} << false;
        QTest::newRow("meeting without extraction") << QJsonObject{} << false;
        // The decision would be enough for a meeting, so the category alone makes this row false.
        QTest::newRow("not a meeting")
            << QJsonObject{{"category", "lecture"}, {"extractions", QJsonObject{{"decisions", QJsonArray{"x"}}}}} << false;
    }
    void canShareMinutes()
    {
        QFETCH(QJsonObject, columns);
        QFETCH(bool, offered);
        // The namespace is needed because the test slot has the same name and would otherwise hide
        // the function being tested.
        QCOMPARE(corvella::canShareMinutes(note(columns)), offered);
    }
};

// No window or clipboard is involved here, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestNoteMinutesText)
#include "tst_note_minutes_text.moc"
