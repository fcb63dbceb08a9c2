/*
 * Table-driven checks of the rules behind the More list: which rows show, their subtitles, the
 * version line and the layout widths. The functions under test take plain values and return plain
 * results, so there are no fake services, signals or waiting. Small helpers build the input
 * structures, and each data row names one case with its expected output.
 */
#include "core/l10n/app_localizations.h"
#include "core/services/app_config.h"
#include "features/settings/qml/more_list_rules.h"

#include <QTest>

#include <stdexcept>

using namespace corvella;

namespace {

const AppLocalizations &english() { return lookupAppLocalizations(QStringLiteral("en")); }

// Builds the state of a finished load, which the reloading case then uses as its earlier value.
AsyncValue<Rewards> rewardsWithBalance(qint64 balance)
{
    Rewards rewards;
    rewards.balanceMmk = balance;
    return AsyncValue<Rewards>::data(rewards);
}

// The latest version is optional so that a row can describe an update whose version is not known.
AppUpdateInfo verdict(AppUpdateState state, const QString &installed, std::optional<QString> latest)
{
    AppUpdateInfo info;
    info.storedState = state;
    info.installedVersion = installed;
    info.latestVersion = latest;
    return info;
}

} // namespace

class TestMoreListRules : public QObject
{
    Q_OBJECT

private slots:
    // Dictation and learn follow their own switches. The community row shows when the community is
    // on and does not already have its own tab, so turning on both switches hides the row.
    void rowsFollowTheFourSwitches_data()
    {
        QTest::addColumn<bool>("dictation");
        QTest::addColumn<bool>("learn");
        QTest::addColumn<bool>("community");
        QTest::addColumn<bool>("asTab");
        QTest::addColumn<bool>("communityRow");
        QTest::newRow("all off") << false << false << false << false << false;
        QTest::newRow("dictation only") << true << false << false << false << false;
        QTest::newRow("learn only") << false << true << false << false << false;
        QTest::newRow("community without a tab") << false << false << true << false << true;
        QTest::newRow("community with its own tab") << false << false << true << true << false;
        QTest::newRow("as tab while the community is off") << false << false << false << true << false;
        QTest::newRow("all on") << true << true << true << true << false;
    }
    void rowsFollowTheFourSwitches()
    {
        QFETCH(bool, dictation);
        QFETCH(bool, learn);
        QFETCH(bool, community);
        QFETCH(bool, asTab);
        QFETCH(bool, communityRow);
        AppConfig config;
        config.macDictationEnabled = dictation;
        config.learnEnabled = learn;
        config.communityEnabled = community;
        config.communityAsTab = asTab;
        const MoreRowVisibility rows = moreRowVisibility(config);
        QCOMPARE(rows.dictation, dictation);
        QCOMPARE(rows.learn, learn);
        QCOMPARE(rows.community, communityRow);
    }

    void missingConfigurationHidesTheSwitchedRows()
    {
        // Ties the defaults of the two structures together: a new switch that is on by default in
        // one of them but not in the other would fail here.
        QCOMPARE(moreRowVisibility(AppConfig()), MoreRowVisibility());
    }

    void rewardsSubtitle_data()
    {
        QTest::addColumn<bool>("hasProfile");
        QTest::addColumn<int>("kind"); // 0 loading, 1 data, 2 failed without a value, 3 reloading with a value
        QTest::addColumn<qint64>("balance");
        QTest::addColumn<QString>("expected");
        // The missing profile wins over the balance: 5000 is available, yet the subtitle stays
        // empty.
        QTest::newRow("no profile") << false << 1 << qint64(5000) << "";
        QTest::newRow("loading") << true << 0 << qint64(0) << "";
        // A zero balance invites the user to share instead of showing "0 Ks to spend".
        QTest::newRow("zero") << true << 1 << qint64(0) << "Share your invite";
        QTest::newRow("one") << true << 1 << qint64(1) << "1 Ks to spend";
        QTest::newRow("grouped") << true << 1 << qint64(20000) << "20,000 Ks to spend";
        // A failure with no earlier balance reads like zero, while a load still in progress shows
        // nothing.
        QTest::newRow("failed without a value") << true << 2 << qint64(0) << "Share your invite";
        // An earlier balance stays visible during a reload, so the subtitle does not flicker to
        // empty.
        QTest::newRow("reloading keeps the balance") << true << 3 << qint64(1500) << "1,500 Ks to spend";
    }
    void rewardsSubtitle()
    {
        QFETCH(bool, hasProfile);
        QFETCH(int, kind);
        QFETCH(qint64, balance);
        QFETCH(QString, expected);
        // A default AsyncValue is the loading state. Calling failed() on it gives an error with no
        // value, whereas reloading() on loaded data keeps the value.
        AsyncValue<Rewards> state;
        if (kind == 0)
            state = AsyncValue<Rewards>{};
        else if (kind == 1)
            state = rewardsWithBalance(balance);
        else if (kind == 2)
            state = AsyncValue<Rewards>{}.failed(std::make_exception_ptr(std::runtime_error("down")));
        else
            state = rewardsWithBalance(balance).reloading();
        // The namespace is needed because this test method has the same name and would be found
        // first.
        QCOMPARE(corvella::rewardsSubtitle(english(), hasProfile, state), expected);
    }

    void updateRow_data()
    {
        QTest::addColumn<int>("kind"); // 0 none, 1 up to date, 2 optional update, 3 update without a latest version
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<bool>("badge");
        QTest::newRow("no verdict") << 0 << "1.4.2" << "" << false;
        QTest::newRow("up to date") << 1 << "1.4.2" << "Up to date · 1.4.2" << false;
        QTest::newRow("update") << 2 << "1.4.2" << "1.5.0 ready to install" << true;
        // The missing version is filled in as an empty text, which is why the expected subtitle
        // begins with a space.
        QTest::newRow("update naming no version") << 3 << "1.4.2" << " ready to install" << true;
        // Without an installed version the subtitle is dropped even though 1.5.0 is known, but the
        // badge still announces the update.
        QTest::newRow("empty installed version keeps the badge") << 2 << "" << "" << true;
        QTest::newRow("empty installed version up to date") << 1 << "" << "" << false;
    }
    void updateRow()
    {
        QFETCH(int, kind);
        QFETCH(QString, installed);
        QFETCH(QString, subtitle);
        QFETCH(bool, badge);
        // Kind 0 leaves this empty, which stands for no verdict at all.
        std::optional<AppUpdateInfo> info;
        if (kind == 1)
            info = verdict(AppUpdateState::upToDate, installed, std::nullopt);
        else if (kind == 2)
            info = verdict(AppUpdateState::available, installed, QStringLiteral("1.5.0"));
        else if (kind == 3)
            info = verdict(AppUpdateState::available, installed, std::nullopt);
        const UpdateRowLine line = updateRowLine(english(), info);
        QCOMPARE(line.subtitle, subtitle);
        QCOMPARE(line.badge, badge);
    }

    void versionLine_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("build");
        QTest::addColumn<QString>("expected");
        // The last part of the identifier selects the label, and the build number follows in
        // brackets when there is one.
        QTest::newRow("dev") << "app.corvella.desktop.dev" << "1.4.2" << "57" << "Corvella (Dev) v1.4.2 (57)";
        QTest::newRow("staging without a build") << "app.corvella.desktop.staging" << "1.4.2" << "" << "Corvella (Staging) v1.4.2";
        QTest::newRow("shipped") << "app.corvella.desktop" << "2.0.0" << "80" << "Corvella v2.0.0 (80)";
        // Without a version the build is left out too, so 57 does not appear.
        QTest::newRow("no version") << "app.corvella.desktop.dev" << "" << "57" << "Corvella (Dev)";
        QTest::newRow("nothing read yet") << "" << "" << "" << "Corvella";
        // ".dev" in the middle of the identifier must not count; only the ending selects the
        // label.
        QTest::newRow("dev only at the end") << "app.dev.corvella" << "1.0" << "" << "Corvella v1.0";
    }
    void versionLine()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, version);
        QFETCH(QString, build);
        QFETCH(QString, expected);
        QCOMPARE(moreVersionLine(identifier, version, build), expected);
    }

    // The rows sit on both sides of each limit. The frame appears from 905 and the list widens
    // from 300 to 340 at 1100, while 600 changes neither result.
    void frameByWindowWidth_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("framed");
        QTest::addColumn<double>("listWidth");
        // The list width is 300 even where no frame is shown, so callers get a usable number at
        // these sizes too.
        QTest::newRow("599") << 599.0 << false << 300.0;
        QTest::newRow("600") << 600.0 << false << 300.0;
        QTest::newRow("904") << 904.0 << false << 300.0;
        QTest::newRow("905") << 905.0 << true << 300.0;
        QTest::newRow("1099") << 1099.0 << true << 300.0;
        QTest::newRow("1100") << 1100.0 << true << 340.0;
    }
    void frameByWindowWidth()
    {
        QFETCH(double, width);
        QFETCH(bool, framed);
        QFETCH(double, listWidth);
        QCOMPARE(settingsFrameShown(width), framed);
        QCOMPARE(settingsListWidth(width), listWidth);
    }
};

QTEST_GUILESS_MAIN(TestMoreListRules)
#include "tst_more_list_rules.moc"
