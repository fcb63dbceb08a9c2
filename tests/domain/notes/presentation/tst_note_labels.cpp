// The category and style labels that cards and the actions sheet share.
#include "core/l10n/app_localizations.h"
#include "domain/notes/presentation/note_labels.h"
#include "optional_text_metatype.h"

#include <QtTest>

using namespace corvella;

using OptionalText = std::optional<QString>;

// Qt Test runs a slot once per row of the table built by the slot of the same name plus "_data".
// Both tables mix English and Burmese rows and include an absent input as well as odd spellings.
class TestNoteLabels : public QObject
{
    Q_OBJECT

private slots:
    void category_data()
    {
        QTest::addColumn<QString>("language");
        // A value streamed into a row must have exactly its column's type, so the rows wrap this
        // text in OptionalText. A bare literal would be stored as a QString and stop the test.
        QTest::addColumn<OptionalText>("category");
        QTest::addColumn<QString>("label"); // empty: no category
        QTest::addColumn<QString>("icon");

        QTest::newRow("meeting") << "en" << OptionalText("meeting") << "Meeting" << "people";
        QTest::newRow("lecture my") << "my" << OptionalText("lecture") << "သင်တန်း" << "graduation-cap";
        QTest::newRow("interview") << "en" << OptionalText("interview") << "Interview" << "microphone";
        QTest::newRow("podcast is the same word in Burmese") << "my" << OptionalText("podcast") << "Podcast" << "headphones";
        QTest::newRow("other reads Note") << "en" << OptionalText("other") << "Note" << "text-lines";
        QTest::newRow("other my") << "my" << OptionalText("other") << "မှတ်စု" << "text-lines";
        // Categories match exactly: "Meeting" and " meeting" both give no result. Style names
        // further down are more lenient, being trimmed, with the no-style names also compared
        // without regard to case.
        QTest::newRow("capital letter is no category") << "en" << OptionalText("Meeting") << "" << "";
        QTest::newRow("surrounding space is no category") << "en" << OptionalText(" meeting") << "" << "";
        QTest::newRow("unknown") << "en" << OptionalText("standup") << "" << "";
        QTest::newRow("none") << "en" << OptionalText() << "" << "";
    }

    void category()
    {
        QFETCH(QString, language);
        QFETCH(OptionalText, category);
        QFETCH(QString, label);
        QFETCH(QString, icon);
        const auto meta = noteCategoryMeta(lookupAppLocalizations(language), category);
        // An empty label in the row stands for an absent result. For "standup" both sides are
        // false, and the label and icon checks are skipped.
        QCOMPARE(meta.has_value(), !label.isEmpty());
        if (meta) {
            QCOMPARE(meta->label, label);
            QCOMPARE(meta->icon, icon);
        }
    }

    void styleLabel_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<OptionalText>("styleName");
        // noStyle and label are separate results: a no-style name still has a label to show, while
        // blank input has neither.
        QTest::addColumn<bool>("noStyle");
        QTest::addColumn<OptionalText>("label");

        QTest::newRow("keep original in any case, trimmed") << "en" << OptionalText("  Keep Original ") << true << OptionalText("Keep original");
        QTest::newRow("original alone") << "en" << OptionalText("ORIGINAL") << true << OptionalText("Keep original");
        QTest::newRow("no style in Burmese") << "my" << OptionalText("original") << true << OptionalText("မူရင်းအတိုင်း");
        QTest::newRow("a style is trimmed") << "en" << OptionalText("  Meeting notes ") << false << OptionalText("Meeting notes");
        QTest::newRow("a style is not translated") << "my" << OptionalText("Bullet points") << false << OptionalText("Bullet points");
        // The whole name has to match. A test for names that merely begin with "original" would
        // turn this style into "Keep original".
        QTest::newRow("original with more words is a style") << "en" << OptionalText("Original tone") << false << OptionalText("Original tone");
        QTest::newRow("blank") << "en" << OptionalText("   ") << false << OptionalText();
        QTest::newRow("none") << "en" << OptionalText() << false << OptionalText();
    }

    void styleLabel()
    {
        QFETCH(QString, language);
        QFETCH(OptionalText, styleName);
        QFETCH(bool, noStyle);
        QFETCH(OptionalText, label);
        QCOMPARE(isNoStyleName(styleName), noStyle);
        QCOMPARE(noteStyleLabel(lookupAppLocalizations(language), styleName), label);
    }
};

// Supplies a main() without a GUI application, so the test needs no display.
QTEST_GUILESS_MAIN(TestNoteLabels)
#include "tst_note_labels.moc"
