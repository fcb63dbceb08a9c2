#include "main/first_frame_report.h"

#include <QMutex>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

using namespace corvella;

class TestFirstFrameReport : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { qunsetenv(kFirstFrameReportVariable); }

    // The benchmark's switch makes the app quit after its first screen; anything but "1" must leave it off.
    void reportsOnlyWhenTheSwitchIsSet_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("value");
        QTest::addColumn<bool>("on");
        QTest::newRow("unset") << std::optional<QByteArray>() << false;
        QTest::newRow("empty") << std::optional<QByteArray>("") << false;
        QTest::newRow("zero") << std::optional<QByteArray>("0") << false;
        QTest::newRow("other text") << std::optional<QByteArray>("yes") << false;
        QTest::newRow("one") << std::optional<QByteArray>("1") << true;
    }
    void reportsOnlyWhenTheSwitchIsSet()
    {
        QFETCH(std::optional<QByteArray>, value);
        QFETCH(bool, on);
        if (value)
            qputenv(kFirstFrameReportVariable, *value);
        else
            qunsetenv(kFirstFrameReportVariable);

        QCOMPARE(firstFrameReportRequested(), on);
        if (!on)
            return;

        // GIVEN a shown window with the report, while the splash is on screen
        QMutex mutex;
        QByteArrayList lines;
        QQuickWindow window;
        window.resize(200, 100);
        auto *report = new FirstFrameReport(window, [&](const QByteArray &line) {
            QMutexLocker locker(&mutex);
            lines << line;
        });
        int frames = 0;
        connect(&window, &QQuickWindow::frameSwapped, this, [&frames] { ++frames; });
        window.show();
        QTRY_VERIFY(frames > 0);
        window.update();
        QTRY_VERIFY(frames > 1);
        {
            QMutexLocker locker(&mutex);
            QVERIFY2(lines.isEmpty(), "the splash's own frames are not the first screen");
        }

        // WHEN the splash decides and the next screen is drawn
        report->splashDecided();
        window.update();

        // THEN one line reports it, with the splash's wait and the memory held so far
        QTRY_VERIFY([&] { QMutexLocker locker(&mutex); return !lines.isEmpty(); }());
        window.update();
        QTest::qWait(50);
        QMutexLocker locker(&mutex);
        QCOMPARE(lines.size(), 1);
        const QRegularExpressionMatch fields =
            QRegularExpression(QStringLiteral("^corvella-first-frame splash_wait_ms=[0-9.]+ peak_rss_kib=([0-9]+)\n$"))
                .match(QString::fromLatin1(lines.first()));
        QVERIFY2(fields.hasMatch(), lines.first().constData());
        QVERIFY(fields.captured(1).toLongLong() > 0);
    }
};

QTEST_MAIN(TestFirstFrameReport)
#include "tst_first_frame_report.moc"
