#include "domain/chat/models/chat_title.h"

#include <QTest>
#include <QTextBoundaryFinder>

using namespace corvella;

class TstChatTitle : public QObject
{
    Q_OBJECT

private slots:
    void title_data()
    {
        // A Burmese syllable of several code points ("ကျွန်" is five) counts as one character where it is one
        // grapheme cluster; "မ" is one.
        const QString ma = QString::fromUtf8("မ");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("title");
        QTest::newRow("60 characters unchanged") << QString(60, u'a') << QString(60, u'a');
        QTest::newRow("61 characters cut to 60 and an ellipsis") << QString(61, u'a') << QString(60, u'a') + QChar(0x2026);
        QTest::newRow("white space runs become one space") << "  two \n\t words  " << "two words";
        QTest::newRow("trailing space before the cut dropped") << QString(59, u'a') + "  bcd" << QString(59, u'a') + QChar(0x2026);
        QTest::newRow("Burmese clusters are not split") << ma.repeated(61) << ma.repeated(60) + QChar(0x2026);
    }
    void title()
    {
        QFETCH(QString, question);
        QFETCH(QString, title);
        QCOMPARE(chatTitleFromQuestion(question), title);
    }

    void aLongBurmeseQuestionIsCutAtAClusterBoundary()
    {
        // Syllables of a letter and its vowel signs: the cut falls where the text's clusters end, never inside one.
        const QString question = QString::fromUtf8("ကိုယ်ပိုင်").repeated(20);
        const QString title = chatTitleFromQuestion(question);
        QVERIFY(title.endsWith(QChar(0x2026)));
        const QString kept = title.chopped(1);
        QVERIFY(question.startsWith(kept));
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, question);
        finder.setPosition(kept.size());
        QVERIFY(finder.isAtBoundary());
        int clusters = 0;
        QTextBoundaryFinder counter(QTextBoundaryFinder::Grapheme, kept);
        while (counter.toNextBoundary() != -1)
            ++clusters;
        QCOMPARE(clusters, 60);
    }
};

QTEST_GUILESS_MAIN(TstChatTitle)
#include "tst_chat_title.moc"
