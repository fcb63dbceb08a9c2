#include "main/first_frame_report.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStringListModel>
#include <QTest>
#include <QThread>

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
        // AND the window's pages made a while after its first frame
        constexpr int pagesAfterMs = 100;
        QTest::qWait(pagesAfterMs);
        report->pagesShown();
        window.update();
        QTRY_VERIFY(frames > 1);
        {
            QMutexLocker locker(&mutex);
            QVERIFY2(lines.isEmpty(), "the splash's own frames are not the first screen");
        }

        // WHEN the splash decides and the next screen is drawn
        report->splashDecided();
        window.update();

        // THEN one line reports it, with the splash's wait, the memory held so far and when the pages came
        QTRY_VERIFY([&] { QMutexLocker locker(&mutex); return !lines.isEmpty(); }());
        window.update();
        QTest::qWait(50);
        QMutexLocker locker(&mutex);
        QCOMPARE(lines.size(), 1);
        const QRegularExpressionMatch fields =
            QRegularExpression(QStringLiteral("^corvella-first-frame splash_wait_ms=[0-9.]+ peak_rss_kib=([0-9]+) "
                                              "pages_ms=([0-9.]+)\n$"))
                .match(QString::fromLatin1(lines.first()));
        QVERIFY2(fields.hasMatch(), lines.first().constData());
        QVERIFY(fields.captured(1).toLongLong() > 0);
        QVERIFY2(fields.captured(2).toDouble() >= pagesAfterMs, lines.first().constData());
    }

    // The splash's wait, which the benchmark leaves out, ends when the splash starts to leave the root navigator's
    // top: building the next screen as the navigator publishes it belongs to the hand-over, and so does nothing
    // that was built ahead beneath the splash while it stood.
    void theNextScreensBuildIsNotPartOfTheSplashWait_data()
    {
        QTest::addColumn<bool>("builtBeneath");
        QTest::newRow("built at the hand-over") << false;
        QTest::newRow("built beneath the splash before it") << true;
    }
    void theNextScreensBuildIsNotPartOfTheSplashWait()
    {
        QFETCH(bool, builtBeneath);
        // GIVEN a shown window with the report, and the splash as the navigator's only page
        QMutex mutex;
        QByteArrayList lines;
        QQuickWindow window;
        window.resize(200, 100);
        QElapsedTimer clock;
        clock.start();
        auto *report = new FirstFrameReport(window, [&](const QByteArray &line) {
            QMutexLocker locker(&mutex);
            lines << line;
        });
        QStringListModel navigator(QStringList{QStringLiteral("splash")});
        // The view that builds the pages listens to the navigator from the start, before the report does. The
        // next screen takes 400 ms to build as its row goes in.
        constexpr int buildMs = 400;
        connect(&navigator, &QAbstractItemModel::rowsInserted, this, [] { QThread::msleep(buildMs); });
        reportDecisionWhenNavigatorChanges(*report, navigator);
        int frames = 0;
        connect(&window, &QQuickWindow::frameSwapped, this, [&frames] { ++frames; });
        window.show();
        QTRY_VERIFY(frames > 0);

        // WHEN the splash hands over, to a screen built then or built beneath it while it stood
        if (builtBeneath)
            navigator.insertRows(0, 1);
        const qint64 handOverAt = clock.elapsed();
        if (builtBeneath) {
            navigator.removeRows(1, 1);
        } else {
            navigator.removeRows(0, 1);
            navigator.insertRows(0, 1);
        }
        window.update();

        // THEN the wait left out ends with the splash's decision: before the build made then, after the one
        // made beneath it
        QTRY_VERIFY([&] { QMutexLocker locker(&mutex); return !lines.isEmpty(); }());
        QMutexLocker locker(&mutex);
        const QRegularExpressionMatch fields =
            QRegularExpression(QStringLiteral("splash_wait_ms=([0-9.]+) ")).match(QString::fromLatin1(lines.first()));
        QVERIFY2(fields.hasMatch(), lines.first().constData());
        const double wait = fields.captured(1).toDouble();
        QVERIFY2(wait < handOverAt + buildMs / 2, lines.first().constData());
        if (builtBeneath)
            QVERIFY2(wait >= buildMs, lines.first().constData());
    }
};

QTEST_MAIN(TestFirstFrameReport)
#include "tst_first_frame_report.moc"
