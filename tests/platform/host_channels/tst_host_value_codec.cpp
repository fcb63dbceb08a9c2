/*
 * Checks the byte form of values on a host channel in three ways: values that survive encode
 * followed by decode, values that encode refuses with HostValueTypeError, and bytes that decode
 * refuses with HostValueDecodeError. Each group is a table of rows feeding one short test, so a
 * new case is normally one more row. The refused bytes are written by hand or by a helper, because
 * the encoder would not produce them.
 */
#include "host_channels/host_value_codec.h"

#include <QDateTime>
#include <QTest>
#include <QUrl>

#include <limits>

using namespace corvella;

namespace {

// Wraps an empty list depth times, so the result holds depth + 1 lists: nested(0) is [] and
// nested(2) is [[[]]].
QVariant nested(int depth)
{
    QVariant value = QVariantList{};
    for (int i = 0; i < depth; ++i)
        value = QVariantList{value};
    return value;
}

// Builds a tag, the byte 255 and a four-byte size, lowest byte first, with no content after it. A
// size of 0x01020304 ends in 04 03 02 01.
QByteArray sizeBytes(quint8 tag, quint32 size)
{
    QByteArray bytes(1, char(tag));
    bytes.append(char(255));
    for (int i = 0; i < 4; ++i)
        bytes.append(char((size >> (8 * i)) & 0xff));
    return bytes;
}

} // namespace

class TestHostValueCodec : public QObject
{
    Q_OBJECT

private slots:
    void valuesCrossUnchanged_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("type");

        QTest::newRow("null") << QVariant() << int(QMetaType::UnknownType);
        QTest::newRow("true") << QVariant(true) << int(QMetaType::Bool);
        QTest::newRow("false") << QVariant(false) << int(QMetaType::Bool);
        QTest::newRow("int 1 stays an int") << QVariant(qlonglong(1)) << int(QMetaType::LongLong);
        QTest::newRow("double 1.0 stays a double") << QVariant(1.0) << int(QMetaType::Double);
        QTest::newRow("largest int") << QVariant(std::numeric_limits<qlonglong>::max()) << int(QMetaType::LongLong);
        QTest::newRow("smallest int") << QVariant(std::numeric_limits<qlonglong>::min()) << int(QMetaType::LongLong);
        QTest::newRow("negative double") << QVariant(-0.25) << int(QMetaType::Double);
        QTest::newRow("empty string") << QVariant(QString()) << int(QMetaType::QString);
        // This text takes more UTF-8 bytes than it has QChars, so a size counted in characters
        // would cut it short.
        QTest::newRow("string") << QVariant(QStringLiteral("မှတ်စု · note ✓")) << int(QMetaType::QString);
        // 254 is the value that opens a longer size in the "size word missing" row below, so a
        // string of exactly this length cannot store its size as that single byte.
        QTest::newRow("string of 254 bytes") << QVariant(QString(254, QLatin1Char('a'))) << int(QMetaType::QString);
        // 70000 is above 65535, so this size does not fit in two bytes either.
        QTest::newRow("string of 70000 bytes") << QVariant(QString(70000, QLatin1Char('b'))) << int(QMetaType::QString);
        // The length is given because the constructor would otherwise stop at the first NUL, which
        // here is the first byte.
        QTest::newRow("bytes with NULs") << QVariant(QByteArray("\0a\0\0b", 5)) << int(QMetaType::QByteArray);
        QTest::newRow("empty bytes") << QVariant(QByteArray()) << int(QMetaType::QByteArray);
        QTest::newRow("empty map") << QVariant(QVariantMap()) << int(QMetaType::QVariantMap);
        QTest::newRow("empty list") << QVariant(QVariantList()) << int(QMetaType::QVariantList);
        QTest::newRow("nested") << QVariant(QVariantMap{
            {"path", QStringLiteral("meetings/a b.caf")},
            {"offsetMs", qlonglong(250)},
            {"heard", true},
            {"level", 0.5},
            {"none", QVariant()},
            {"list", QVariantList{qlonglong(1), 1.5, QVariantMap{{"k", QByteArray("\0", 1)}}, QVariantList{}}},
        }) << int(QMetaType::QVariantMap);
    }

    void valuesCrossUnchanged()
    {
        QFETCH(QVariant, value);
        QFETCH(int, type);
        const QVariant decoded = HostValueCodec::decode(HostValueCodec::encode(value));
        // QVariant compares numbers across types, so qlonglong(1) equals 1.0. Only the type id
        // shows that an integer did not come back as a double.
        QCOMPARE(decoded.typeId(), type);
        QCOMPARE(decoded, value);
    }

    void smallIntegersAndStringListsArriveInTheChannelsTypes()
    {
        QCOMPARE(HostValueCodec::decode(HostValueCodec::encode(QVariant(7))), QVariant(qlonglong(7)));
        QCOMPARE(HostValueCodec::decode(HostValueCodec::encode(QVariant(7u))).typeId(), int(QMetaType::LongLong));
        QCOMPARE(HostValueCodec::decode(HostValueCodec::encode(QStringList{"a", "b"})),
                 QVariant(QVariantList{QStringLiteral("a"), QStringLiteral("b")}));
        // An empty map and null are different values.
        QVERIFY(HostValueCodec::encode(QVariantMap()) != HostValueCodec::encode(QVariant()));
    }

    void otherTypesFailAtTheSender_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("date") << QVariant(QDateTime::currentDateTimeUtc());
        QTest::newRow("url") << QVariant(QUrl(QStringLiteral("https://example.com")));
        // The map itself is a supported type, so encode has to check the values inside it too.
        QTest::newRow("inside a map") << QVariant(QVariantMap{{"when", QDateTime::currentDateTimeUtc()}});
        // This is 2^64 - 1, while the signed type ends at 2^63 - 1; a plain cast would send -1.
        QTest::newRow("unsigned beyond 64-bit signed")
            << QVariant(qulonglong(std::numeric_limits<qulonglong>::max()));
        QTest::newRow("nested too deeply") << nested(HostValueCodec::maxDepth + 2);
    }

    void otherTypesFailAtTheSender()
    {
        QFETCH(QVariant, value);
        QVERIFY_THROWS_EXCEPTION(HostValueTypeError, HostValueCodec::encode(value));
    }

    void brokenBytesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("unknown tag") << QByteArray(1, char(99));
        QTest::newRow("short int") << QByteArray("\x03\x01\x02", 3);
        QTest::newRow("short double") << QByteArray("\x06\x01", 2);
        // The size says 5 but two bytes follow. The literal is split because "\x05ab" would be
        // read as one long hex escape.
        QTest::newRow("string beyond the end") << QByteArray("\x07\x05" "ab", 4);
        QTest::newRow("size word missing") << QByteArray("\x07\xfe\x01", 3);
        // 0xc3 opens a two-byte sequence, and 0x28 is not a continuation byte. The size of 2 is
        // right, so only the text is at fault.
        QTest::newRow("not UTF-8") << QByteArray("\x07\x02\xc3\x28", 4);
        // One entry whose key is an eight-byte integer and whose value is a single zero byte.
        // Everything is complete, which leaves the type of the key as the reason to refuse it.
        QTest::newRow("map key not a string") << QByteArray("\x0d\x01\x03\0\0\0\0\0\0\0\0\x00", 12);
        QTest::newRow("map without its value") << QByteArray("\x0d\x01\x07\x01k", 5);
        // Announces 4294967295 elements and supplies none, so decode must not trust the count, for
        // instance by reserving room for it first.
        QTest::newRow("list count beyond the end") << sizeBytes(12, 0xffffffffu);
        // The first zero byte is already a whole value; the second is left over, and decode must
        // use up its input.
        QTest::newRow("bytes after the value") << QByteArray("\x00\x00", 2);
        QByteArray deepList;
        // Each pass opens a list of one element, and the final zero byte fills the innermost one.
        // The bytes are well formed, so depth alone makes decode fail.
        for (int i = 0; i < HostValueCodec::maxDepth + 2; ++i)
            deepList.append("\x0c\x01", 2);
        deepList.append(char(0));
        QTest::newRow("nested too deeply") << deepList;
    }

    void brokenBytesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY_THROWS_EXCEPTION(HostValueDecodeError, HostValueCodec::decode(bytes));
    }
};

QTEST_GUILESS_MAIN(TestHostValueCodec)
#include "tst_host_value_codec.moc"
