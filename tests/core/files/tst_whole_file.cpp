#include "core/files/whole_file.h"

#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

class TestWholeFile : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    static void write(const QString &path, const QByteArray &bytes)
    {
        QSaveFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        QVERIFY(file.commit());
    }

private Q_SLOTS:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void readingGivesTheFileWhole()
    {
        const QString path = QDir(m_dir->path()).filePath(QStringLiteral("a.bin"));
        write(path, QByteArrayLiteral("bytes\0of a file"));
        QCOMPARE(readWholeFile(path), QByteArrayLiteral("bytes\0of a file"));
        QVERIFY_THROWS_EXCEPTION(FileAccessError, readWholeFile(path + QStringLiteral(".gone")));
    }

    // A result is read into memory readied while it was being made, which rarely has the result's exact size.
    void readingIntoRoomGivesTheFileWhole_data()
    {
        QTest::addColumn<qsizetype>("roomBytes");
        QTest::addColumn<bool>("roomShared");
        QTest::newRow("no room") << qsizetype(0) << false;
        QTest::newRow("smaller than the file") << qsizetype(1000) << false;
        QTest::newRow("the file's size") << qsizetype(300000) << false;
        QTest::newRow("larger than the file") << qsizetype(400000) << false;
        QTest::newRow("held elsewhere too") << qsizetype(400000) << true;
    }
    void readingIntoRoomGivesTheFileWhole()
    {
        QFETCH(qsizetype, roomBytes);
        QFETCH(bool, roomShared);
        QByteArray bytes(300000, Qt::Uninitialized);
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            bytes[i] = char(i * 7 + i / 251);
        }
        const QString path = QDir(m_dir->path()).filePath(QStringLiteral("joined.m4a"));
        write(path, bytes);
        QByteArray room(roomBytes, 'r');
        const QByteArray elsewhere = roomShared ? room : QByteArray();
        QCOMPARE(readWholeFileInto(path, std::move(room)), bytes);
        if (roomShared) {
            QCOMPARE(elsewhere, QByteArray(roomBytes, 'r'));
        }
        QVERIFY_THROWS_EXCEPTION(FileAccessError,
                                 readWholeFileInto(path + QStringLiteral(".gone"), QByteArray(roomBytes, 'r')));
    }
};

QTEST_GUILESS_MAIN(TestWholeFile)
#include "tst_whole_file.moc"
