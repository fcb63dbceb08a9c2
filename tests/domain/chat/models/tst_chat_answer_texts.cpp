/*
 * Checks the pure text functions behind the actions under a chat answer, mostly through tables of
 * input and expected output. They turn an answer's Markdown into a note title, a preview, a shared
 * text or a PDF name, pick the saved note's id out of a reply and work out the next rating.
 * Lengths are counted in grapheme clusters, so Burmese text is measured by what a reader sees and
 * not by code units. The one state shared between tests is the app locale, which cleanup() resets.
 */
#include "core/l10n/current_app_locale.h"
#include "core/utils/text_utils.h"
#include "domain/chat/models/chat_answer_texts.h"

#include <QJsonObject>
#include <QTest>

using namespace corvella;

namespace {

// A UUID in its plain form without braces; the function has to return it unchanged.
const QString kNoteId = QStringLiteral("0b5e6a2c-9d41-4c77-a1f0-3e2d5b8c7a90");

} // namespace

// What the actions under an answer make of its text: titles, previews, the shared text and the saved id.
class TstChatAnswerTexts : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test function and each data row. Without it, the "my" locale set by the
    // default title test would leak into the tests that follow.
    void cleanup() { setCurrentAppLocale(std::nullopt); }

    void proposedTitle_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("title");
        // Three steps show here: the bullet goes, the bold marks go, and the title ends with its
        // first line.
        QTest::newRow("bullet with a bold word") << "- **Budget** review on Friday\nmore" << "Budget review on Friday";
        QTest::newRow("quote and hyphens stripped") << "> -- Plan the launch" << "Plan the launch";
        QTest::newRow("short lines skipped") << "Hi\n\nOK\nThe real first line" << "The real first line";
        // Length is measured after the markers are stripped: "- de" has four characters as written
        // but two once the bullet is gone, so it does not qualify.
        QTest::newRow("all lines of 3 or fewer") << "abc\n- de\nxyz" << "Fallback";
        QTest::newRow("empty answer") << "" << "Fallback";
        // "ကို" is one cluster of three code points (a consonant with two stacked vowel signs): four clusters make a
        // title, three (nine code points) do not.
        QTest::newRow("Burmese: three stacked syllables") << QString::fromUtf8("ကိုကိုကို") << "Fallback";
        QTest::newRow("Burmese: four stacked syllables") << QString::fromUtf8("ကိုကိုကိုကို") << QString::fromUtf8("ကိုကိုကိုကို");
        // The proposal is not shortened, so a caller with a limited field has to cut it.
        QTest::newRow("a long line keeps its whole length") << QString(300, u'w') << QString(300, u'w');
    }
    void proposedTitle()
    {
        QFETCH(QString, markdown);
        QFETCH(QString, title);
        QCOMPARE(chatSaveNoteTitleFrom(markdown, QStringLiteral("Fallback")), title);
    }

    void defaultTitleIsExactInBothLanguages()
    {
        setCurrentAppLocale(QStringLiteral("en"));
        QCOMPARE(chatSaveNoteDefaultTitle(), QStringLiteral("Chat Note"));
        setCurrentAppLocale(QStringLiteral("my"));
        // Built from code points so that the order of the combining marks is fixed. Marks typed in
        // another order can look the same on screen and still compare as different.
        const QString expected = QStringLiteral("Chat ") + QString(QChar(0x1019)) + QChar(0x103E) + QChar(0x1010) + QChar(0x103A)
                                 + QChar(0x1005) + QChar(0x102F);
        QCOMPARE(chatSaveNoteDefaultTitle(), expected);
    }

    void preview_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("preview");
        QTest::newRow("exactly 200: whole, no ellipsis") << QString(200, u'a') << QString(200, u'a');
        // The ellipsis comes on top of the limit, so the result has 201 characters.
        QTest::newRow("250: first 200 and an ellipsis") << QString(250, u'a') << QString(200, u'a') + QChar(0x2026);
        // 198 letters and two spaces fill the 200 places exactly. The cut falls after the spaces,
        // which are trimmed so that the ellipsis touches the last letter.
        QTest::newRow("space before the cut trimmed") << QString(198, u'a') + "  bbbb" << QString(198, u'a') + QChar(0x2026);
        // 201 clusters of three code points are 603 units. The preview keeps 200 clusters, or 600
        // units, before the ellipsis; a cut at 200 units would stop inside the 67th cluster.
        QTest::newRow("Burmese counted by clusters") << QString::fromUtf8("ကို").repeated(201)
                                                   << QString::fromUtf8("ကို").repeated(200) + QChar(0x2026);
    }
    void preview()
    {
        QFETCH(QString, markdown);
        QFETCH(QString, preview);
        QCOMPARE(chatSaveNotePreview(markdown), preview);
    }

    void savedNoteId_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("id"); // empty: none
        // The nested id wins even when a top-level id is present.
        QTest::newRow("note.id") << QJsonObject{{"note", QJsonObject{{"id", kNoteId}}}, {"id", "other"}} << kNoteId;
        QTest::newRow("top-level noteId") << QJsonObject{{"noteId", kNoteId}} << kNoteId;
        QTest::newRow("top-level id before noteId") << QJsonObject{{"id", kNoteId}, {"noteId", "x"}} << kNoteId;
        // A null counts as absent, so the search goes on to the next place.
        QTest::newRow("null note.id falls through") << QJsonObject{{"note", QJsonObject{{"id", QJsonValue::Null}}}, {"noteId", kNoteId}}
                                                    << kNoteId;
        // A value of the wrong type ends the search instead of falling through: the valid noteId
        // beside it is not used.
        QTest::newRow("numeric id") << QJsonObject{{"id", 42}, {"noteId", kNoteId}} << QString();
        QTest::newRow("non-UUID text") << QJsonObject{{"noteId", "../settings"}} << QString();
        // QUuid would parse the braced form, so parsing alone is not a strict enough check for
        // this row.
        QTest::newRow("braced UUID") << QJsonObject{{"noteId", "{" + kNoteId + "}"}} << QString();
        QTest::newRow("empty string") << QJsonObject{{"noteId", ""}} << QString();
        QTest::newRow("nothing") << QJsonObject{{"title", "x"}} << QString();
    }
    void savedNoteId()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, id);
        QCOMPARE(chatSavedNoteId(reply).value_or(QString()), id);
        // The comparison above cannot tell no value from an empty string. This one can: a rejected
        // id must give no value at all.
        QCOMPARE(chatSavedNoteId(reply).has_value(), !id.isEmpty());
    }

    void sharedTextEndsWithTheSignature_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("webBase");
        QTest::addColumn<QString>("shared");
        QTest::newRow("plain text, www dropped") << "**Bold** point" << "https://www.corvella.app/"
                                                 << QString::fromUtf8("Bold point\n\n— Corvella · corvella.app");
        // An empty answer still gets the blank line and the signature.
        QTest::newRow("empty answer") << "" << "https://corvella.app" << QString::fromUtf8("\n\n— Corvella · corvella.app");
    }
    void sharedTextEndsWithTheSignature()
    {
        QFETCH(QString, markdown);
        QFETCH(QString, webBase);
        QFETCH(QString, shared);
        QCOMPARE(chatShareText(markdown, webBase), shared);
    }

    void pdfTitleAndFileName_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("fileName");
        // The line of two spaces counts as empty and is skipped. In the file name the colon and
        // the slash each become a space, so "Q3: plan" ends up with two spaces, which are not
        // collapsed.
        QTest::newRow("first non-empty line") << "\n  \n# Q3: plan/budget\nrest" << "Q3: plan/budget" << "Q3  plan budget";
        QTest::newRow("empty answer") << "" << "Corvella" << "Corvella";
        QTest::newRow("blank lines only") << "\n   \n" << "Corvella" << "Corvella";
    }
    void pdfTitleAndFileName()
    {
        QFETCH(QString, markdown);
        QFETCH(QString, title);
        QFETCH(QString, fileName);
        QCOMPARE(chatPdfTitle(markdown), title);
        QCOMPARE(pdfFileName(chatPdfTitle(markdown)), fileName);
        // A line break is replaced like the other unsuitable characters, one space for each.
        QCOMPARE(pdfFileName(QStringLiteral("a/b:c\nd")), QStringLiteral("a b c d"));
    }

    void nextFeedback_data()
    {
        // 0 stands for no rating.
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("next");
        QTest::newRow("none, up") << 0 << 1 << 1;
        QTest::newRow("up, up again clears") << 1 << 1 << 0;
        QTest::newRow("up, down") << 1 << -1 << -1;
        QTest::newRow("down, up") << -1 << 1 << 1;
        QTest::newRow("down, down again clears") << -1 << -1 << 0;
    }
    void nextFeedback()
    {
        QFETCH(int, current);
        QFETCH(int, chosen);
        QFETCH(int, next);
        // The function takes a missing rating as no value, while the table writes it as 0, so it
        // is converted here and back again in the check.
        const std::optional<int> shown = current == 0 ? std::nullopt : std::optional(current);
        QCOMPARE(chatNextFeedback(shown, chosen).value_or(0), next);
    }
};

// The tested functions work on text alone, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstChatAnswerTexts)
#include "tst_chat_answer_texts.moc"
