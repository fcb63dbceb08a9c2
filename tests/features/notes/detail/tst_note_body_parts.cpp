/*
 * Checks how noteBodyParts cuts a long text into parts of a limited size, first on small tables
 * and then on a long transcript. The limit counts UTF-16 units, and the line break or space at a
 * cut belongs to neither part.
 */
#include "features/notes/detail/note_body_parts.h"

#include <QTest>

using namespace corvella;

class TestNoteBodyParts : public QObject
{
    Q_OBJECT

private slots:
    void cutsWhereTheTextAllows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        QTest::addColumn<QStringList>("parts");
        // No text gives no parts, not one empty part.
        QTest::newRow("empty") << QString() << 10 << QStringList();
        QTest::newRow("shorter than a part") << "One line." << 20 << QStringList{"One line."};
        // The second part is exactly 16 long, so a part may fill the limit.
        QTest::newRow("at a line break") << "First line\nsecond line here" << 16 << QStringList{"First line", "second line here"};
        // The first 16 characters are "One two. Three f": the sentence end wins over the later
        // space. The rest has no such end within reach and is cut at its last space that fits.
        QTest::newRow("after a sentence") << "One two. Three four five six" << 16
                                          << QStringList{"One two.", "Three four five", "six"};
        QTest::newRow("after a Burmese sentence") << QStringLiteral("မင်္ဂလာ။ နောက်ထပ်") << 12
                                                  << QStringList{QStringLiteral("မင်္ဂလာ။"), QStringLiteral("နောက်ထပ်")};
        QTest::newRow("at a space") << "alpha beta gamma delta" << 12 << QStringList{"alpha beta", "gamma delta"};
        QTest::newRow("inside one long word") << "abcdefghijkl" << 5 << QStringList{"abcde", "fghij", "kl"};
        // The emoji takes units 4 and 5, so a cut at 5 would split it. The cut moves back to 4,
        // and the next part holds the pair and three letters.
        QTest::newRow("never inside a surrogate pair") << QStringLiteral("abcd\U0001F600efgh") << 5
                                                       << QStringList{"abcd", QStringLiteral("\U0001F600efg"), "h"};
    }
    void cutsWhereTheTextAllows()
    {
        QFETCH(QString, text);
        QFETCH(int, size);
        QFETCH(QStringList, parts);
        QCOMPARE(noteBodyParts(text, size), parts);
    }

    void aLongTranscriptLosesNoWords()
    {
        QString text;
        for (int i = 0; i < 3000; ++i)
            text += QStringLiteral("Word%1 said. ").arg(i);
        // The last space would be lost in the comparison below, as no part follows it.
        text = text.trimmed();
        const QStringList parts = noteBodyParts(text);
        // The text has 43,889 characters, so parts of at most 2000 make at least 22.
        QVERIFY(parts.size() > 10);
        for (const QString &part : parts)
            QVERIFY(part.size() <= 2000);
        // Each cut falls on a single space, so joining with one space must give back the whole
        // text.
        QCOMPARE(parts.join(u' '), text);
    }
};

QTEST_MAIN(TestNoteBodyParts)
#include "tst_note_body_parts.moc"
