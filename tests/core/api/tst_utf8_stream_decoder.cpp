/*
 * Feeds UTF-8 bytes to a Utf8StreamDecoder in pieces and compares the joined output with the
 * expected text. One test splits each input in two at a chosen byte, the other passes a long text
 * byte by byte. finish() comes after the last decode(), since bytes of an unfinished character may
 * still be held back.
 */
#include "core/api/api_stream.h"

#include <QTest>

using namespace corvella;

// Streamed answers arrive in pieces cut anywhere; the text must come out whole.
class TestUtf8StreamDecoder : public QObject
{
    Q_OBJECT

private slots:
    void piecesCutAnywhere_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("cut");
        QTest::addColumn<QString>("text");

        const QString burmese = QStringLiteral("မင်္ဂလာပါ");
        const QByteArray burmeseBytes = burmese.toUtf8();
        // Each character here takes three bytes: cuts 1, 2, 4 and 5 fall inside one, cut 3 between
        // two.
        for (int cut = 1; cut < 6; ++cut)
            QTest::addRow("Burmese cut after byte %d", cut) << burmeseBytes << cut << burmese;
        const QString emoji = QStringLiteral("ok 😀 done");
        // The emoji starts after three bytes, so the first piece ends with one, two or three of
        // its four.
        for (int cut = 4; cut < 7; ++cut)
            QTest::addRow("four-byte character cut after byte %d", cut) << emoji.toUtf8() << cut << emoji;
        // The literal is split because \xffb would be read as one hex escape.
        QTest::newRow("malformed byte") << QByteArray("a\xff" "b") << 1 << QStringLiteral("a\uFFFDb");
        // The two leftover bytes yield a single replacement character.
        QTest::newRow("character cut off by the end") << QByteArray("a\xe1\x80") << 2 << QStringLiteral("a\uFFFD");
    }

    void piecesCutAnywhere()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, cut);
        QFETCH(QString, text);

        Utf8StreamDecoder decoder;
        const QString first = decoder.decode(bytes.left(cut));
        const QString second = decoder.decode(bytes.mid(cut));
        QCOMPARE(first + second + decoder.finish(), text);
        // Nothing half-made is handed on before the rest of a character has come.
        if (!text.contains(QChar::ReplacementCharacter))
            QVERIFY(!first.contains(QChar::ReplacementCharacter));
    }

    void oneBytePieces()
    {
        const QString text = QStringLiteral("မှတ်စု notes 😀 ").repeated(50);
        const QByteArray bytes = text.toUtf8();
        Utf8StreamDecoder decoder;
        QString out;
        for (const char byte : bytes)
            out += decoder.decode(QByteArray(1, byte));
        out += decoder.finish();
        QCOMPARE(out, text);
    }
};

QTEST_GUILESS_MAIN(TestUtf8StreamDecoder)
#include "tst_utf8_stream_decoder.moc"
