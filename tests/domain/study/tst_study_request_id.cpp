/*
 * Checks that drawn request ids have the shape of a version 4 UUID and do not repeat, and that
 * building an id from given bytes changes nothing but the version and variant bits. The first test
 * draws from the generator, and the second feeds fixed bytes so the exact text can be compared.
 */
#include "domain/study/models/study_request_id.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace corvella;

class TestStudyRequestId : public QObject
{
    Q_OBJECT

private slots:
    // The backend treats a repeated id as the same request, so ids must be well-formed and never repeat.
    void drawsAreVersionFourUuids()
    {
        static const QRegularExpression shape(
            QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
        QSet<QString> seen;
        for (int draw = 0; draw < 2000; ++draw) {
            const QString id = newStudyRequestId();
            QVERIFY2(shape.match(id).hasMatch(), qPrintable(id));
            seen.insert(id);
        }
        QCOMPARE(seen.size(), 2000);
    }

    void setsOnlyTheVersionAndVariantBits_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("id");
        QTest::newRow("all zero") << QByteArray(16, '\0') << "00000000-0000-4000-8000-000000000000";
        QTest::newRow("all ones") << QByteArray(16, '\xff') << "ffffffff-ffff-4fff-bfff-ffffffffffff";
        // Byte 6 goes from 06 to 46 as its high half becomes the version, and byte 8 from 08 to 88
        // as its top two bits become 10.
        QTest::newRow("counting")
            << QByteArray::fromHex("000102030405060708090a0b0c0d0e0f") << "00010203-0405-4607-8809-0a0b0c0d0e0f";
        // Fifteen bytes give an empty id instead of a padded one.
        QTest::newRow("too short") << QByteArray(15, '\0') << "";
    }

    void setsOnlyTheVersionAndVariantBits()
    {
        QFETCH(QByteArray, bytes);
        QTEST(studyRequestIdFromBytes(bytes), "id");
    }
};

QTEST_GUILESS_MAIN(TestStudyRequestId)
#include "tst_study_request_id.moc"
