/*
 * Feeds chunked bodies to ChunkedDecoder in pieces of a chosen size and checks the verdict, the
 * decoded bytes and what is left in the buffer. One test function runs over a table of wire texts,
 * among them complete bodies, an unfinished one, malformed sizes and bodies over the limit. The
 * buffer is shared with the decoder between calls: the test appends to it, and the decoder takes
 * what it has used from the front.
 */
#include "http/chunked_decoder.h"

#include <QTest>

using corvella::backend::ChunkedDecoder;
using Status = ChunkedDecoder::Status;

// Lets QTest hold a Status in a data column and fetch it again. The macro has to stand outside any
// class or namespace.
Q_DECLARE_METATYPE(ChunkedDecoder::Status)

// Chunked request bodies decoded as their bytes arrive, in any pieces.
class TestBackendChunkedDecoder : public QObject
{
    Q_OBJECT

private slots:
    void bodiesAreDecodedInAnyPieces_data()
    {
        // A pieceSize of 0 means the whole text at once. The after column is compared only for
        // bodies that end in Done.
        QTest::addColumn<QByteArray>("wire");
        QTest::addColumn<int>("pieceSize");
        QTest::addColumn<Status>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("after");
        // Sizes 5 and 6 give 11 bytes of body, and the chunk of size 0 with its empty line ends
        // it: 26 bytes on the wire.
        const QByteArray twoChunks = "5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n";
        QTest::newRow("whole") << twoChunks << 0 << Status::Done << QByteArray("hello world") << QByteArray();
        QTest::newRow("a byte at a time") << twoChunks << 1 << Status::Done << QByteArray("hello world") << QByteArray();
        QTest::newRow("three bytes at a time") << twoChunks << 3 << Status::Done << QByteArray("hello world")
                                               << QByteArray();
        // A is hex for 10, and the extension after the semicolon does not reach the body.
        QTest::newRow("upper-case hex and an extension") << QByteArray("A;name=x\r\n0123456789\r\n0\r\n\r\n") << 0
                                                         << Status::Done << QByteArray("0123456789") << QByteArray();
        QTest::newRow("trailers") << QByteArray("2\r\nok\r\n0\r\nX-Sum: 1\r\n\r\n") << 1 << Status::Done
                                  << QByteArray("ok") << QByteArray();
        // In pieces of 4 the body's 26 bytes are complete after 28, so "GE" of the next request is
        // already in the buffer and must stay there.
        QTest::newRow("next request left in place") << twoChunks + "GET / HTTP/1.1\r\n" << 4 << Status::Done
                                                    << QByteArray("hello world") << QByteArray("GET / HTTP/1.1\r\n");
        QTest::newRow("empty body") << QByteArray("0\r\n\r\n") << 0 << Status::Done << QByteArray() << QByteArray();
        // The three bytes of the open chunk can be taken already, although two more are due.
        QTest::newRow("unfinished") << QByteArray("5\r\nhel") << 1 << Status::NeedMore << QByteArray("hel")
                                    << QByteArray();
        QTest::newRow("size that is not hex") << QByteArray("zz\r\nhello\r\n") << 0 << Status::Malformed
                                              << QByteArray() << QByteArray();
        // strtoull with base 16 would accept a sign, a 0x prefix and leading space, so this row
        // and the next three hold the decoder to bare hex digits.
        QTest::newRow("negative size") << QByteArray("-5\r\nhello\r\n") << 0 << Status::Malformed << QByteArray()
                                       << QByteArray();
        QTest::newRow("size with a 0x prefix") << QByteArray("0x2\r\nok\r\n0\r\n\r\n") << 0 << Status::Malformed
                                               << QByteArray() << QByteArray();
        QTest::newRow("size with a plus sign") << QByteArray("+2\r\nok\r\n0\r\n\r\n") << 0 << Status::Malformed
                                               << QByteArray() << QByteArray();
        QTest::newRow("size after a space") << QByteArray(" 2\r\nok\r\n0\r\n\r\n") << 0 << Status::Malformed
                                            << QByteArray() << QByteArray();
        QTest::newRow("no size before an extension") << QByteArray(";x=1\r\nok\r\n0\r\n\r\n") << 0 << Status::Malformed
                                                     << QByteArray() << QByteArray();
        QTest::newRow("space before an extension") << QByteArray("2 ;x=1\r\nok\r\n0\r\n\r\n") << 0 << Status::Done
                                                   << QByteArray("ok") << QByteArray();
        // Two bytes are taken as promised, then "l" stands where the line end should be; what was
        // decoded before the error remains.
        QTest::newRow("data longer than its size") << QByteArray("2\r\nhello\r\n0\r\n\r\n") << 0 << Status::Malformed
                                                   << QByteArray("he") << QByteArray();
        // No line end ever comes, yet the answer is not NeedMore, so a client cannot make the
        // buffer grow without end.
        QTest::newRow("size line without end") << QByteArray(5000, '1') << 0 << Status::Malformed << QByteArray()
                                               << QByteArray();
        // Sixteen hex digits fill 64 bits and this size has more. It counts as malformed, not as
        // too large.
        QTest::newRow("size beyond 64 bits") << QByteArray("fffffffffffffffffff\r\n") << 0 << Status::Malformed
                                             << QByteArray() << QByteArray();
        // Hex 41 is 65, one over the limit of 64, and the size line alone is enough to refuse it.
        QTest::newRow("over the limit in one chunk") << QByteArray("41\r\n") << 0 << Status::TooLarge << QByteArray()
                                                     << QByteArray();
        // Hex 20 and 21 are 32 and 33: each fits alone, but together they make 65. The first chunk
        // is already decoded when the second size is refused.
        QTest::newRow("over the limit across chunks") << QByteArray("20\r\n" + QByteArray(32, 'a') + "\r\n21\r\n")
                                                      << 2 << Status::TooLarge << QByteArray(32, 'a') << QByteArray();
    }
    void bodiesAreDecodedInAnyPieces()
    {
        QFETCH(QByteArray, wire);
        QFETCH(int, pieceSize);
        QFETCH(Status, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, after);
        // A limit of 64 bytes.
        ChunkedDecoder decoder(64);
        QByteArray buffer;
        Status result = Status::NeedMore;
        const qsizetype step = pieceSize > 0 ? pieceSize : wire.size();
        qsizetype at = 0;
        // Stops at the first verdict other than NeedMore, so the decoder is not fed again after it
        // has finished or failed.
        while (at < wire.size() && result == Status::NeedMore) {
            buffer += wire.mid(at, step);
            at += step;
            result = decoder.feed(buffer);
        }
        // What the client sent after the body arrives behind it.
        buffer += wire.mid(at);
        QCOMPARE(result, status);
        if (status == Status::Done)
            QCOMPARE(buffer, after);
        // Checked for failures too, which pins down how much was decoded before the error.
        QCOMPARE(decoder.takeBody(), body);
    }
};

QTEST_GUILESS_MAIN(TestBackendChunkedDecoder)
#include "tst_backend_chunked_decoder.moc"
