/*
 * Pins the JSON text of a chunk session and what its decoder accepts. Two records are encoded,
 * compared byte for byte with the expected text, then decoded back into equal records. A
 * hand-written document shows that the transcript and error keys may be left out. A table of
 * malformed documents then has to make decoding throw ChunkMetadataError, so a caller gets a whole
 * session or none.
 */
#include "domain/audio/chunks/chunk_metadata.h"

#include <QTest>

using namespace corvella;

class TestChunkMetadata : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encodesCompactlyWithKeysInOrder()
    {
        // Index, status and both texts stay at their defaults, which the expected JSON shows as 0,
        // "pending" and null.
        ChunkRecord pending;
        pending.filePath = QStringLiteral("/t/chunks_1767000000000/chunk_000.m4a");
        pending.durationMs = 180050;
        ChunkRecord skipped;
        skipped.index = 1;
        // The double quotes must come out escaped in the JSON, while the apostrophe stays as it
        // is.
        skipped.filePath = QStringLiteral("/t/it's \"here\"/chunk_001.m4a");
        skipped.status = ChunkStatus::skipped;
        skipped.transcript = QStringLiteral("[skipped ~1 min of audio]");
        skipped.error = QStringLiteral("ရပ်ထား");
        const QByteArray json = encodeChunkMetadata({QStringLiteral("1767000000000"), {pending, skipped}});
        // Comparing bytes also fixes the key order, the absence of whitespace and the unescaped
        // UTF-8 of the error text, which a comparison of parsed values would let change unnoticed.
        QCOMPARE(json, QStringLiteral(
                           "{\"sessionId\":\"1767000000000\",\"chunks\":["
                           "{\"index\":0,\"filePath\":\"/t/chunks_1767000000000/chunk_000.m4a\",\"durationMs\":180050,"
                           "\"status\":\"pending\",\"transcript\":null,\"error\":null},"
                           "{\"index\":1,\"filePath\":\"/t/it's \\\"here\\\"/chunk_001.m4a\",\"durationMs\":0,"
                           "\"status\":\"skipped\",\"transcript\":\"[skipped ~1 min of audio]\","
                           "\"error\":\"ရပ်ထား\"}]}")
                           .toUtf8());
        const ChunkSessionMetadata decoded = decodeChunkMetadata(json);
        QCOMPARE(decoded.sessionId, QStringLiteral("1767000000000"));
        QCOMPARE(decoded.chunks, QList<ChunkRecord>({pending, skipped}));
    }

    void textsMayBeAbsent()
    {
        const ChunkSessionMetadata decoded = decodeChunkMetadata(
            "{\"sessionId\":\"5\",\"chunks\":[{\"index\":2,\"filePath\":\"p\",\"durationMs\":7,"
            "\"status\":\"transcribing\"}]}");
        QCOMPARE(decoded.chunks.size(), 1);
        QCOMPARE(decoded.chunks.first().index, 2);
        QCOMPARE(decoded.chunks.first().status, ChunkStatus::transcribing);
        // An absent key gives the same empty optional as a null one.
        QVERIFY(!decoded.chunks.first().transcript);
        QVERIFY(!decoded.chunks.first().error);
    }

    void rejectsTheWholeFile_data()
    {
        QTest::addColumn<QByteArray>("json");
        // A session "1" holding the given chunk objects.
        const auto session = [](const QByteArray &chunks) {
            return QByteArray("{\"sessionId\":\"1\",\"chunks\":[") + chunks + "]}";
        };
        // The valid remainder of a record, so that the index rows below fail for their index
        // alone.
        const QByteArray rest = "\"filePath\":\"p\",\"durationMs\":1,\"status\":\"pending\"";
        const QByteArray good = "{\"index\":0," + rest + "}";
        QTest::newRow("not JSON") << QByteArray("{\"sessionId\":\"1\",\"chunks\":[");
        QTest::newRow("a list") << QByteArray("[]");
        QTest::newRow("numeric session id") << QByteArray("{\"sessionId\":1,\"chunks\":[]}");
        QTest::newRow("chunks missing") << QByteArray("{\"sessionId\":\"1\"}");
        QTest::newRow("chunk not an object") << session("3");
        QTest::newRow("index missing") << session("{" + rest + "}");
        QTest::newRow("index as text") << session("{\"index\":\"0\"," + rest + "}");
        // The index has to be a whole number; 0.5 is refused, not rounded to 0.
        QTest::newRow("fractional index") << session("{\"index\":0.5," + rest + "}");
        QTest::newRow("negative index") << session("{\"index\":-1," + rest + "}");
        QTest::newRow("path missing") << session("{\"index\":0,\"durationMs\":1,\"status\":\"pending\"}");
        QTest::newRow("duration as text")
            << session("{\"index\":0,\"filePath\":\"p\",\"durationMs\":\"1\",\"status\":\"pending\"}");
        QTest::newRow("unknown status")
            << session("{\"index\":0,\"filePath\":\"p\",\"durationMs\":1,\"status\":\"done\"}");
        QTest::newRow("transcript a number") << session("{\"index\":0," + rest + ",\"transcript\":4}");
        // The first record is valid, so a decoder that kept the readable records and dropped the
        // other would fail this row.
        QTest::newRow("one bad record among good ones") << session(good + ",{\"index\":1,\"status\":\"pending\"}");
    }
    void rejectsTheWholeFile()
    {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(ChunkMetadataError, decodeChunkMetadata(json));
    }
};

// Q_OBJECT is used in a .cpp here, so the moc output has to be included at the end of the same
// file.
QTEST_GUILESS_MAIN(TestChunkMetadata)
#include "tst_chunk_metadata.moc"
