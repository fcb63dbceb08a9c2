#include "features/chat/chat_live_text.h"
#include "features/chat/chat_streaming_blocks.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace corvella;

namespace {

QStringList rowsOf(const ChatStreamingBlocks &blocks)
{
    QStringList rows;
    for (int row = 0; row < blocks.rowCount(); ++row)
        rows.append(blocks.data(blocks.index(row), ChatStreamingBlocks::BlockRole).toString());
    return rows;
}

} // namespace

class TstChatStreamingBlocks : public QObject
{
    Q_OBJECT

private slots:
    // GIVEN an answer that grows a character at a time
    // THEN its finished blocks are only ever appended, one row a block, and the rest is the tail
    void aGrowingAnswerOnlyAppendsItsFinishedBlocks()
    {
        const QString answer = QStringLiteral("First.\n\n- one\n- two\n\n```\ncode\n\nmore\n```\n\nမင်္ဂလာပါ။\n\nLast is");
        ChatStreamingBlocks blocks;
        QAbstractItemModelTester tester(&blocks, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(&blocks, &QAbstractItemModel::modelReset);
        QSignalSpy removals(&blocks, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changes(&blocks, &QAbstractItemModel::dataChanged);
        QSignalSpy startedOver(&blocks, &ChatStreamingBlocks::startedOver);
        for (qsizetype length = 1; length <= answer.size(); ++length) {
            blocks.setText(answer.left(length));
            QCOMPARE(rowsOf(blocks).join(QString()) + blocks.tail(), answer.left(length));
        }
        QCOMPARE(rowsOf(blocks), QStringList({QStringLiteral("First.\n\n"), QStringLiteral("- one\n- two\n\n"),
                                              QStringLiteral("```\ncode\n\nmore\n```\n\n"), QStringLiteral("မင်္ဂလာပါ။\n\n")}));
        QCOMPARE(blocks.tail(), QStringLiteral("Last is"));
        QVERIFY(blocks.tailShown());
        QCOMPARE(resets.size(), 0);
        QCOMPARE(removals.size(), 0);
        QCOMPARE(changes.size(), 0);
        QCOMPARE(startedOver.size(), 0);
    }

    void aTextThatDoesNotGoOnStartsOver_data()
    {
        QTest::addColumn<QString>("next");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("tail");
        QTest::addColumn<bool>("startsOver");
        QTest::newRow("a new answer") << "Another.\n\nAnd" << QStringList({QStringLiteral("Another.\n\n")}) << "And" << true;
        QTest::newRow("no text") << "" << QStringList() << "" << true;
        QTest::newRow("the block being written changed") << "One.\n\nTwo.\n\nThree"
                                                          << QStringList({QStringLiteral("One.\n\n"), QStringLiteral("Two.\n\n")})
                                                          << "Three" << false;
        QTest::newRow("a blank line that followed") << "One.\n\nTwo is\n\n"
                                                    << QStringList({QStringLiteral("One.\n\n"), QStringLiteral("Two is\n\n")})
                                                    << "" << false;
    }
    void aTextThatDoesNotGoOnStartsOver()
    {
        QFETCH(QString, next);
        QFETCH(QStringList, rows);
        QFETCH(QString, tail);
        QFETCH(bool, startsOver);
        ChatStreamingBlocks blocks;
        QAbstractItemModelTester tester(&blocks, QAbstractItemModelTester::FailureReportingMode::QtTest);
        blocks.setText(QStringLiteral("One.\n\nTwo"));
        blocks.setText(QStringLiteral("One.\n\nTwo was\n"));
        QSignalSpy startedOver(&blocks, &ChatStreamingBlocks::startedOver);
        blocks.setText(next);
        QCOMPARE(startedOver.size(), startsOver ? 1 : 0);
        QCOMPARE(rowsOf(blocks), rows);
        QCOMPARE(blocks.tail(), tail);
        QCOMPARE(blocks.text(), next);
    }

    // Whether there is any text is announced only when it turns, not at every redraw.
    void hasTextIsAnnouncedWhenItTurns()
    {
        ChatStreamingBlocks blocks;
        QSignalSpy turns(&blocks, &ChatStreamingBlocks::hasTextChanged);
        QVERIFY(!blocks.hasText());
        blocks.setText(QStringLiteral("One"));
        blocks.setText(QStringLiteral("One.\n\nTwo"));
        QVERIFY(blocks.hasText());
        QCOMPARE(turns.size(), 1);
        blocks.setText(QString());
        QVERIFY(!blocks.hasText());
        QCOMPARE(turns.size(), 2);
    }

    // GIVEN a model that follows a live text, and the live text growing as a host sets it from C++
    // THEN each text is the model's, read without any script; an empty one (the answer ended) leaves the model's
    // text for the view to keep or clear, and a model that no longer follows it keeps what it has
    void aModelFollowsItsLiveText()
    {
        ChatLiveText live;
        ChatStreamingBlocks blocks;
        QAbstractItemModelTester tester(&blocks, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy texts(&blocks, &ChatStreamingBlocks::textChanged);
        blocks.setLiveText(&live);
        QCOMPARE(texts.size(), 0);
        live.setText(QStringLiteral("One.\n\nTw"));
        live.setText(QStringLiteral("One.\n\nTwo.\n\nမင်္ဂ"));
        QCOMPARE(blocks.text(), live.text());
        QCOMPARE(rowsOf(blocks), QStringList({QStringLiteral("One.\n\n"), QStringLiteral("Two.\n\n")}));
        QCOMPARE(blocks.tail(), QStringLiteral("မင်္ဂ"));
        QCOMPARE(texts.size(), 2);

        live.setText(QString());
        QVERIFY(blocks.hasText());
        QCOMPARE(blocks.tail(), QStringLiteral("မင်္ဂ"));

        // The next answer starts the rows over.
        QSignalSpy startedOver(&blocks, &ChatStreamingBlocks::startedOver);
        live.setText(QStringLiteral("Next.\n\nAnswer"));
        QCOMPARE(startedOver.size(), 1);
        QCOMPARE(rowsOf(blocks), QStringList({QStringLiteral("Next.\n\n")}));

        blocks.setLiveText(nullptr);
        live.setText(QStringLiteral("Another answer"));
        QCOMPARE(blocks.text(), QStringLiteral("Next.\n\nAnswer"));
    }

    // Made in QML with a live text that already holds an answer: the model reads it once complete, and takes a
    // live text given later at once when it holds anything.
    void aModelTakesTheLiveTextItIsGiven_data()
    {
        QTest::addColumn<bool>("givenBeforeComplete");
        QTest::newRow("before it is complete") << true;
        QTest::newRow("after it is complete") << false;
    }
    void aModelTakesTheLiveTextItIsGiven()
    {
        QFETCH(bool, givenBeforeComplete);
        ChatLiveText live;
        live.setText(QStringLiteral("Streaming.\n\nSo far"));
        ChatStreamingBlocks blocks;
        blocks.classBegin();
        if (givenBeforeComplete)
            blocks.setLiveText(&live);
        QVERIFY(blocks.text().isEmpty());
        blocks.componentComplete();
        if (!givenBeforeComplete)
            blocks.setLiveText(&live);
        QCOMPARE(blocks.text(), live.text());
        QCOMPARE(rowsOf(blocks), QStringList({QStringLiteral("Streaming.\n\n")}));
        QCOMPARE(blocks.tail(), QStringLiteral("So far"));
    }

    // The live text announces itself only when it changes, the flag only when it turns, and the text before the
    // flag, so that a view acting on the flag finds the text in the models that follow it.
    void aLiveTextAnnouncesItsTextBeforeItsFlag()
    {
        ChatLiveText live;
        ChatStreamingBlocks blocks;
        blocks.setLiveText(&live);
        QStringList heard;
        connect(&live, &ChatLiveText::textChanged, this, [&] { heard.append(QStringLiteral("text")); });
        connect(&live, &ChatLiveText::hasTextChanged, this, [&] {
            heard.append(QStringLiteral("flag:") + blocks.text());
        });
        live.setText(QStringLiteral("One"));
        live.setText(QStringLiteral("One"));
        live.setText(QStringLiteral("One two"));
        live.setText(QString());
        QCOMPARE(heard, QStringList({QStringLiteral("text"), QStringLiteral("flag:One"), QStringLiteral("text"),
                                     QStringLiteral("text"), QStringLiteral("flag:One two")}));
        QVERIFY(!live.hasText());
    }

    // An empty or blank block being written takes no room; the same text given again announces nothing.
    void aBlankTailIsNotShown()
    {
        ChatStreamingBlocks blocks;
        QSignalSpy tails(&blocks, &ChatStreamingBlocks::tailChanged);
        blocks.setText(QStringLiteral("One.\n\n  "));
        QVERIFY(!blocks.tailShown());
        blocks.setText(QStringLiteral("One.\n\n  "));
        QCOMPARE(tails.size(), 1);
        blocks.setText(QStringLiteral("One.\n\n  T"));
        QVERIFY(blocks.tailShown());
        QCOMPARE(tails.size(), 2);
    }

    // GIVEN a stored answer of many blocks, each costing a millisecond to make a view for
    // WHEN it is given to a paced model
    // THEN its rows come in over several rounds with the event loop run between, the tail after the last of
    // them, and what it ends with is what the model gives at once
    void aPacedAnswerComesInOverSeveralRounds()
    {
        QString answer;
        for (int block = 0; block < 40; ++block)
            answer += QStringLiteral("Paragraph %1 of the answer.\n\n").arg(block);
        answer += QStringLiteral("မင်္ဂလာပါ။ The end");
        ChatStreamingBlocks whole;
        whole.setText(answer);

        ChatStreamingBlocks paced;
        QAbstractItemModelTester tester(&paced, QAbstractItemModelTester::FailureReportingMode::QtTest);
        paced.setPaced(true);
        connect(&paced, &QAbstractItemModel::rowsInserted, this, [] { QTest::qSleep(1); });
        QSignalSpy ready(&paced, &ChatStreamingBlocks::readyChanged);
        int rounds = 0;
        bool tailBeforeTheLastRow = false;
        connect(&paced, &ChatStreamingBlocks::tailChanged, this, [&] {
            tailBeforeTheLastRow = tailBeforeTheLastRow || paced.rowCount() < whole.rowCount();
        });
        paced.setText(answer);
        QVERIFY(!paced.ready());
        QVERIFY(paced.rowCount() > 0);
        QVERIFY(paced.rowCount() < whole.rowCount());
        QVERIFY(paced.tail().isEmpty());
        while (!paced.ready() && rounds < 1000) {
            QCoreApplication::processEvents();
            ++rounds;
        }
        QVERIFY(paced.ready());
        QVERIFY(rounds > 1);
        QVERIFY(!tailBeforeTheLastRow);
        QCOMPARE(ready.count(), 2);
        QCOMPARE(rowsOf(paced), rowsOf(whole));
        QCOMPARE(paced.tail(), whole.tail());
        QVERIFY(paced.tailShown());

        // A new answer while the rows still come in starts them over, and only it is shown.
        paced.setText(answer.left(answer.size() / 2));
        paced.setText(QStringLiteral("Another.\n\nAnswer"));
        QTRY_VERIFY(paced.ready());
        QCOMPARE(rowsOf(paced), QStringList({QStringLiteral("Another.\n\n")}));
        QCOMPARE(paced.tail(), QStringLiteral("Answer"));
    }
};

QTEST_GUILESS_MAIN(TstChatStreamingBlocks)
#include "tst_chat_streaming_blocks.moc"
