/*
 * Checks the choice between the host's updater and the download page when the user asks for an
 * update. Each row sets up a fake updater and an update record, runs the start to its end, and
 * compares three results: whether anything started, how often the updater was asked, and which
 * page was opened. The last two together show the path taken, since a refused update leaves a
 * trace in both.
 */
#include "await_task.h"
#include "core/app_update/app_update_start.h"

#include <QTest>

using namespace corvella;

namespace {

// The host's updater as the test sets it up; counts the updates asked of it.
class FakeUpdater final : public AppUpdater
{
public:
    bool isRunning = false;
    bool isReady = false;
    bool answers = true;
    int updates = 0;

    bool running() const override { return isRunning; }
    bool ready() const override { return isReady; }
    // Counted before the answer, so a refused update counts as well.
    QCoro::Task<bool> update() override
    {
        ++updates;
        co_return answers;
    }
};

} // namespace

// Where "Update now" and the status views' buttons send the user.
class TestAppUpdateStart : public QObject
{
    Q_OBJECT

private slots:
    void decides_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<bool>("answers");
        QTest::addColumn<bool>("preferLink");
        QTest::addColumn<QString>("url"); // empty: none
        QTest::addColumn<bool>("started");
        QTest::addColumn<int>("updates");
        QTest::addColumn<QString>("opened");
        const QString page = QStringLiteral("https://example.com/download");
        QTest::newRow("no updater: the page opens") << false << false << true << true << page << true << 0 << page;
        QTest::newRow("updater running, link preferred: the page") << true << false << true << true << page << true << 0 << page;
        QTest::newRow("updater running, link not preferred") << true << false << true << false << page << true << 1 << "";
        QTest::newRow("an update ready wins over the link") << true << true << true << true << page << true << 1 << "";
        QTest::newRow("updater running, no link") << true << false << true << true << "" << true << 1 << "";
        QTest::newRow("updater refuses: the page after all") << true << false << false << false << page << true << 1 << page;
        QTest::newRow("no updater, no link") << false << false << true << true << "" << false << 0 << "";
        QTest::newRow("an http link is no link") << false << false << true << true << "http://example.com/download" << false << 0 << "";
        QTest::newRow("a relative link is no link") << false << false << true << true << "download" << false << 0 << "";
        QTest::newRow("an http link with an updater uses the updater") << true << false << true << true << "http://example.com" << true << 1 << "";
    }

    void decides()
    {
        QFETCH(bool, running);
        QFETCH(bool, ready);
        QFETCH(bool, answers);
        QFETCH(bool, preferLink);
        QFETCH(QString, url);
        FakeUpdater updater;
        updater.isRunning = running;
        updater.isReady = ready;
        updater.answers = answers;
        AppUpdateInfo info;
        info.storedState = AppUpdateState::required;
        // An empty column leaves the field as it was constructed, which stands for a record
        // without a link.
        if (!url.isEmpty())
            info.url = url;
        QString opened;
        // Reports success for each page, so started is false only where neither way was open.
        const bool started = awaitTask(startAppUpdate(info, preferLink, &updater, [&opened](const QUrl &link) {
            opened = link.toString();
            return true;
        }));
        QTEST(started, "started");
        QTEST(updater.updates, "updates");
        QTEST(opened, "opened");
    }
};

QTEST_GUILESS_MAIN(TestAppUpdateStart)
#include "tst_app_update_start.moc"
