/*
 * Checks two pure rules of a note's overflow menu: which items it offers, in which groups and
 * order, and which language and style a transcription of the note should use. Both are table tests
 * that build a Note from a few fields, pass it through the rule and compare the result with the
 * expected cells. The menu goes through two calls, overflowMenuFacts to gather what matters about
 * the note and overflowMenuGroups to turn that into items. Nothing is shared between rows, so they
 * can be added or moved freely.
 */
#include "features/notes/overflow/overflow_menu_rules.h"

#include <QTest>

using namespace corvella;

namespace {

// Takes the fields by value and overwrites the id and the user, so a caller sets only what its
// rule depends on.
Note note(NoteFields fields)
{
    fields.id = QStringLiteral("n1");
    fields.userId = QStringLiteral("u1");
    return Note(std::move(fields));
}

// Flattens the groups into one list with "|" between them, so a single comparison covers the
// items, their order and the group borders. Groups [a, b] and [c] give a, b, |, c.
QStringList ids(const OverflowMenuFacts &facts)
{
    QStringList all;
    for (const QList<OverflowMenuItem> &group : overflowMenuGroups(facts)) {
        for (const OverflowMenuItem &item : group)
            all.append(item.id);
        all.append(QStringLiteral("|"));
    }
    // Each group adds a bar after itself, so the last one is dropped. The check matters because
    // removeLast must not be called on an empty list.
    if (!all.isEmpty())
        all.removeLast();
    return all;
}

} // namespace

class TestOverflowMenuRules : public QObject
{
    Q_OBJECT

private slots:
    void itemsFollowTheNote_data()
    {
        QTest::addColumn<QString>("original");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("overview");
        QTest::addColumn<bool>("cloudAudio");
        QTest::addColumn<bool>("localAudio");
        QTest::addColumn<bool>("staff");
        QTest::addColumn<bool>("summarizing");
        QTest::addColumn<QStringList>("expected");

        // Exactly 100 characters, the shortest text for which the table expects "summarize".
        const QString longText = QString(100, QLatin1Char('a'));
        QTest::newRow("no text, no audio") << "" << "" << false << false << false << false << false
                                           << QStringList{"rename", "|", "delete"};
        // Staff is true here without a local file, which shows that "retranscribe" needs the
        // recording on the device and not just the role. Cloud audio alone is enough for
        // "download".
        QTest::newRow("no text, cloud audio only") << "" << "" << false << true << false << true << false
                                                   << QStringList{"download", "rename", "|", "delete"};
        QTest::newRow("no text, local audio, staff")
            << "" << "" << false << true << true << true << false
            << QStringList{"download", "rename", "|", "edit_audio", "retranscribe", "|", "delete"};
        // The mirror of the row above: the local file is there but the role is not, so
        // "edit_audio" stays and "retranscribe" goes.
        QTest::newRow("no text, local audio, not staff")
            << "" << "" << false << false << true << false << false
            << QStringList{"download", "rename", "|", "edit_audio", "|", "delete"};
        // The text is long and an overview exists, so only the meeting mode can be what removes
        // switching, summarizing and rewriting.
        QTest::newRow("meeting keeps only the title's regeneration in its group")
            << longText << "meeting" << true << false << false << false << false
            << QStringList{"share", "download", "move_folder", "rename", "|", "regen_title", "|", "delete"};
        // The text has 5 characters, far below the limit for summarizing: switching needs only an
        // overview that exists already, and it takes the place of "summarize".
        QTest::newRow("simple with an overview switches to summary")
            << "short" << "simple" << true << false << false << false << false
            << QStringList{"share", "download", "move_folder", "rename", "|", "switch_summary", "rewrite", "regen_title",
                           "|", "delete"};
        QTest::newRow("summary switches to simple and cannot be rewritten")
            << longText << "summary" << true << false << false << false << false
            << QStringList{"share", "download", "move_folder", "rename", "|", "switch_simple", "regen_title", "|", "delete"};
        // One below the limit. Together with the next row this fixes the comparison as "at least
        // 100".
        QTest::newRow("99 code points: nothing to summarize")
            << QString(99, QLatin1Char('a')) << "simple" << false << false << false << false << false
            << QStringList{"share", "download", "move_folder", "rename", "|", "rewrite", "regen_title", "|", "delete"};
        QTest::newRow("100 code points: summarize")
            << longText << "simple" << false << false << false << false << false
            << QStringList{"share", "download", "move_folder", "rename", "|", "summarize", "rewrite", "regen_title", "|",
                           "delete"};
        // Same note as the row before except for the last flag, so a summary that is being made
        // cannot be requested twice.
        QTest::newRow("a summary on its way hides summarize")
            << longText << "simple" << false << false << false << false << true
            << QStringList{"share", "download", "move_folder", "rename", "|", "rewrite", "regen_title", "|", "delete"};
        // The raw text has 2 + 99 + 2 = 103 characters, but trimming leaves 99, so "summarize"
        // must stay away.
        QTest::newRow("blanks around the body do not count")
            << QStringLiteral("  ") + QString(99, QLatin1Char('a')) + QStringLiteral("\n\n") << "simple" << false << false
            << false << false << false
            << QStringList{"share", "download", "move_folder", "rename", "|", "rewrite", "regen_title", "|", "delete"};
        // 50 emoji are 100 UTF-16 units but 50 code points.
        QTest::newRow("emoji count once each")
            << QString::fromUtf8("\xF0\x9F\x98\x80").repeated(50) << "simple" << false << false << false << false << false
            << QStringList{"share", "download", "move_folder", "rename", "|", "rewrite", "regen_title", "|", "delete"};
        // Burmese combining signs are code points of their own: 25 times "မှတ်" (4 code points) is 100.
        QTest::newRow("Burmese combining signs count")
            << QString::fromUtf8("မှတ်").repeated(25) << "simple" << false << false << false << false << false
            << QStringList{"share", "download", "move_folder", "rename", "|", "summarize", "rewrite", "regen_title", "|",
                           "delete"};
        // "append" and "remove_audio" need both text and audio: the cloud row without text above
        // has neither. "edit_audio" is absent since no local file exists.
        QTest::newRow("text with audio can be appended to and lose its audio")
            << "short" << "simple" << false << true << false << false << false
            << QStringList{"share", "download", "move_folder", "rename", "|", "rewrite", "regen_title", "|", "append",
                           "remove_audio", "|", "delete"};
    }
    void itemsFollowTheNote()
    {
        QFETCH(QString, original);
        QFETCH(QString, mode);
        QFETCH(bool, overview);
        QFETCH(bool, cloudAudio);
        QFETCH(bool, localAudio);
        QFETCH(bool, staff);
        QFETCH(bool, summarizing);
        QFETCH(QStringList, expected);
        NoteFields fields;
        fields.originalText = original;
        // An empty mode leaves the field at its default instead of storing an empty string.
        if (!mode.isEmpty())
            fields.transcriptionMode = mode;
        if (overview)
            fields.summary = QStringLiteral("An overview");
        // Cloud audio is not passed as a flag; the rule reads it from the note's storage path.
        if (cloudAudio)
            fields.audioStoragePath = QStringLiteral("u1/n1.m4a");
        // Mind the order of the three flags: staff comes before local audio here, while the table
        // lists local audio first. Swapping two of them would still compile.
        QCOMPARE(ids(overflowMenuFacts(note(fields), staff, localAudio, summarizing)), expected);
    }

    // Compares the flag with the id in both directions, so "delete" without the mark fails just as
    // another item with it does.
    void onlyDeleteIsDestructive()
    {
        for (const QList<OverflowMenuItem> &group : overflowMenuGroups(overflowMenuFacts(note({}), true, true, false))) {
            for (const OverflowMenuItem &item : group)
                QCOMPARE(item.destructive, item.id == QLatin1String("delete"));
        }
    }

    // "fr" in an expected cell always means the fallback, since the test passes it as the selected
    // language and no row gives it to a note. Likewise "s9" is only ever the selected style.
    void transcribeChoice_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("styleId");
        QTest::addColumn<QString>("styleName");
        QTest::addColumn<QString>("selectedStyle");
        QTest::addColumn<QString>("expectedLanguage");
        QTest::addColumn<QString>("expectedStyleId");
        QTest::addColumn<QString>("expectedStyleName");

        // The note's own language and style are set, and so is a selected style, yet none may come
        // through: this mode replaces the language with "ORIGINAL" and drops the style.
        QTest::newRow("summary is transcribed as spoken") << "summary" << "en" << "s1" << "Tidy" << "s9"
                                                          << "ORIGINAL" << "" << "";
        QTest::newRow("meeting is transcribed as spoken") << "meeting" << "en" << "s1" << "Tidy" << "s9"
                                                          << "ORIGINAL" << "" << "";
        QTest::newRow("a simple note keeps its own") << "simple" << "my" << "s1" << "Tidy" << "s9" << "my" << "s1" << "Tidy";
        // Language and style fall back separately: "NONE" is replaced by "fr", while the note's
        // "s1" wins over the selected "s9".
        QTest::newRow("NONE takes the selected language") << "simple" << "NONE" << "s1" << "" << "s9" << "fr" << "s1" << "";
        // A selected style brings an id but no name, so the expected name stays empty.
        QTest::newRow("empty takes the selected language") << "" << "" << "" << "" << "s9" << "fr" << "s9" << "";
        QTest::newRow("no style and none selected") << "" << "en" << "" << "" << "" << "en" << "" << "";
    }
    void transcribeChoice()
    {
        QFETCH(QString, mode);
        QFETCH(QString, language);
        QFETCH(QString, styleId);
        QFETCH(QString, styleName);
        QFETCH(QString, selectedStyle);
        QFETCH(QString, expectedLanguage);
        QFETCH(QString, expectedStyleId);
        QFETCH(QString, expectedStyleName);
        // Turns an empty cell into no value, for the input as well as for the expected result.
        auto optional = [](const QString &text) { return text.isEmpty() ? std::nullopt : std::optional<QString>(text); };
        NoteFields fields;
        if (!mode.isEmpty())
            fields.transcriptionMode = mode;
        // Set even when empty, because an empty language is one of the cases that must fall back.
        fields.language = language;
        fields.styleId = optional(styleId);
        fields.styleName = optional(styleName);
        const TranscribeChoice choice = transcribeChoiceFor(note(fields), QStringLiteral("fr"), optional(selectedStyle));
        // Compares the three members at once, so a style name left behind without its style id
        // would be noticed too.
        QCOMPARE(choice, (TranscribeChoice{expectedLanguage, optional(expectedStyleId), optional(expectedStyleName)}));
    }
};

// The rules are plain functions, so the test runs without a GUI.
QTEST_GUILESS_MAIN(TestOverflowMenuRules)
#include "tst_overflow_menu_rules.moc"
