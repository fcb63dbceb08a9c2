/*
 * Checks how a second start of the app hands its link or file to the one already running, over a
 * local socket. One group of tests covers the pure parts: turning command-line arguments into a
 * message, and deciding whether a received line is acceptable. The other opens real sockets with
 * both ends in this one process, so the receiving end makes progress only while the event loop
 * runs. There an instance that listens is paired with a proper second start or with raw bytes.
 */
#include "host/single_instance.h"

#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace corvella;

class TestSingleInstance : public QObject
{
    Q_OBJECT

private:
    // Holds the sockets and the sample file, and is deleted together with the test object.
    QTemporaryDir m_folder;
    int m_sockets = 0;

    // Each call counts up and gives a new path, s1 then s2, so tests cannot meet on one socket.
    // Call it once per test and keep the result.
    QString socketPath() { return m_folder.filePath(QStringLiteral("s%1").arg(++m_sockets)); }

    // Writes raw bytes as a misbehaving peer would.
    static void sendRaw(const QString &path, const QByteArray &bytes)
    {
        // Goes past handOff, so the bytes reach the listener without any check on the sending
        // side.
        QLocalSocket socket;
        socket.connectToServer(path);
        QVERIFY(socket.waitForConnected(2000));
        socket.write(bytes);
        QVERIFY(socket.waitForBytesWritten(2000));
        // Runs the event loop so that the listener can accept and read before abort drops the
        // connection.
        QTest::qWait(50);
        socket.abort();
    }

private slots:
    void messageFor_data()
    {
        // The first argument is the program's own name. An empty message means there is nothing to
        // hand over, which is also the result for a foreign scheme or a path with no file behind
        // it.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing") << QStringList{"corvella"} << QString();
        QTest::newRow("a link") << QStringList{"corvella", "corvella://notes/abc"} << "corvella://notes/abc";
        QTest::newRow("another scheme") << QStringList{"corvella", "https://example.com"} << QString();
        QTest::newRow("a missing file") << QStringList{"corvella", "/nowhere/gone.wav"} << QString();
        // The URL is passed on as given: its %20 is neither decoded nor encoded a second time.
        QTest::newRow("a file: URL") << QStringList{"corvella", "file:///music/talk%20one.wav"}
                                     << "file:///music/talk%20one.wav";
    }

    void messageFor()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QCOMPARE(SingleInstance::messageFor(arguments), message);
    }

    void aFileIsHandedOverAsItsUrl()
    {
        const QString path = m_folder.filePath(QStringLiteral("talk.wav"));
        QFile file(path);
        // Opening for writing creates the file. It has to exist, because a path to a missing file
        // gives an empty message.
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(SingleInstance::messageFor({QStringLiteral("corvella"), path}), QUrl::fromLocalFile(path).toString());
    }

    void acceptedMessage_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("accepted");
        // An empty line is a valid message, so the result is an optional: a value that is empty
        // differs from no value.
        QTest::newRow("empty: bring the window forward") << QByteArray() << true;
        QTest::newRow("a link") << QByteArray("corvella://notes/abc?x=1") << true;
        QTest::newRow("a file URL") << QByteArray("file:///home/a/talk.wav") << true;
        QTest::newRow("web address") << QByteArray("https://evil.example") << false;
        QTest::newRow("a bare path") << QByteArray("/etc/passwd") << false;
        QTest::newRow("javascript") << QByteArray("javascript:alert(1)") << false;
        QTest::newRow("two lines") << QByteArray("corvella://a\ncorvella://b") << false;
        QTest::newRow("a carriage return") << QByteArray("corvella://a\r") << false;
        QTest::newRow("a NUL") << QByteArray("corvella://a\0b", 14) << false;
        QTest::newRow("not UTF-8") << QByteArray("corvella://\xff\xfe") << false;
        // The prefix is 11 bytes, so this row has 11 + 4085 = 4096 bytes and the next one 4097,
        // one too many.
        QTest::newRow("at the limit") << QByteArray("corvella://") + QByteArray(4096 - 11, 'a') << true;
        QTest::newRow("over the limit") << QByteArray("corvella://") + QByteArray(4096 - 10, 'a') << false;
    }

    void acceptedMessage()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, accepted);
        QCOMPARE(SingleInstance::acceptedMessage(line).has_value(), accepted);
    }

    void aSecondStartHandsOverOnce()
    {
        const QString path = socketPath();
        // GIVEN a running app
        SingleInstance running(path);
        QVERIFY(running.listen());
        QSignalSpy received(&running, &SingleInstance::received);

        // WHEN a second start hands over its link
        SingleInstance second(path);
        QVERIFY(second.handOff(QStringLiteral("corvella://notes/abc")));

        // THEN the running app gets it once
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(received.first().first().toString(), QStringLiteral("corvella://notes/abc"));
        // Leaves time for a duplicate to arrive; the poll above stops at the first signal and
        // would miss it.
        QTest::qWait(50);
        QCOMPARE(received.size(), 1);
    }

    void withNothingRunningTheStartRunsAndTakesOverAStaleSocket()
    {
        const QString path = socketPath();
        // A file left where the socket goes, as by an app that was killed.
        QFile stale(path);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        SingleInstance first(path);
        // False tells the caller that nobody answered and that it should run itself. The file at
        // the path must not pass for a running app.
        QVERIFY(!first.handOff(QStringLiteral("corvella://notes/abc")));
        QVERIFY(first.listen());
        // Succeeds only if listen really replaced the stale file with a working socket. The empty
        // message is that of a start without arguments.
        QVERIFY(SingleInstance(path).handOff(QString()));
    }

    void foreignAndOversizedMessagesAreIgnored_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("another scheme") << QByteArray("https://evil.example/x\n");
        // 11 + 8000 = 8011 bytes, well over the 4096 allowed. The last row is a good link, refused
        // only because its line never ends.
        QTest::newRow("oversized") << QByteArray("corvella://") + QByteArray(8000, 'a') + '\n';
        QTest::newRow("no end of line") << QByteArray("corvella://notes/abc");
    }

    void foreignAndOversizedMessagesAreIgnored()
    {
        QFETCH(QByteArray, bytes);
        const QString path = socketPath();
        SingleInstance running(path);
        QVERIFY(running.listen());
        QSignalSpy received(&running, &SingleInstance::received);
        sendRaw(path, bytes);
        QTest::qWait(100);
        QCOMPARE(received.size(), 0);
        // The app still takes the next proper message.
        QVERIFY(SingleInstance(path).handOff(QStringLiteral("corvella://todo")));
        // Exactly one signal shows that the bad bytes were neither delivered late nor joined to
        // this message.
        QTRY_COMPARE(received.size(), 1);
    }
};

// Sockets and signals need an event loop but no display, so this runs without a GUI application.
QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
