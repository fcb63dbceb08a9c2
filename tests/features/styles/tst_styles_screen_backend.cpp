/*
 * Runs the changes of the styles screen against a started backend and checks both what the
 * providers show at once and what is stored in the end. Each test builds a StyleWorld, waits until
 * its providers have loaded, puts a screen state or a catalogue tab with its own messenger on top,
 * and then drives one action. Tasks are either awaited to their end or left running for a moment,
 * so that the state in between can be seen too. The backend is shared by all tests, which is why
 * it is reset before each of them.
 */
#include "features/styles/style_catalog_tab_state.h"
#include "features/styles/style_library_actions.h"
#include "features/styles/style_library_tab_state.h"
#include "features/styles/styles_screen_state.h"

#include "core/l10n/current_app_locale.h"
#include "core/widgets/app_toast.h"
#include "core/widgets/snack_bar_messenger.h"
#include "domain/styles/state/style_catalogue_providers.h"
#include "domain/styles/state/style_override_notifier.h"

#include "await_task.h"
#include "style_world.h"

#include <QQuickItem>
#include <QSignalSpy>

using namespace corvella;
using namespace corvella::test;

namespace {

// A view with the messenger its toasts and undo offers go to; the messenger outlives the view.
struct ScreenViewWithMessenger
{
    // The view becomes a visual child of the item that hosts the messenger. Code that is handed
    // only the view, such as removeTemplateWithUndo, gets its messages to this messenger that way.
    ScreenViewWithMessenger() { messenger.setHost(&host); view->setParentItem(&host); }
    QQuickItem host;
    SnackBarMessenger messenger;
    // A pointer rather than a member, because two tests delete the view while a change is under
    // way and go on reading the messenger.
    QQuickItem *view = new QQuickItem;

    // Gives an empty string when no entry is on show, so comparing with an empty text checks that
    // nothing was said.
    QString shown() const
    {
        return messenger.current() ? messenger.current()->message : QString();
    }
    // Needs an entry on show, since current() is used without a check. Where there may be none,
    // ask shown() instead.
    SnackBarEntry::Kind shownKind() const { return messenger.current()->kind; }
};

// The catalogue tab, or the screen's own state, over the world with a view of its own.
struct CatalogOnScreen
{
    // Hands over the address of the world's scope, so the world has to be declared first and
    // outlive this object.
    explicit CatalogOnScreen(StyleWorld &world) { tab.setScope(&world.scope); tab.setView(screen.view); }
    // Declared before the tab so that it is destroyed after it: the tab never outlives its view's
    // messenger.
    ScreenViewWithMessenger screen;
    StyleCatalogTabState tab;
};
struct StylesOnScreen
{
    explicit StylesOnScreen(StyleWorld &world) { styles.setScope(&world.scope); styles.setView(screen.view); }
    ScreenViewWithMessenger screen;
    StylesScreenState styles;
};

// Brings the world to the point where library, templates, custom styles and the style in use are
// all known. Without it a test could take an empty style in use as its starting value. A wait that
// times out returns from this helper only, so the calling test still runs on after the failure is
// recorded.
void waitForScreenStyles(StyleWorld &world)
{
    waitForLibrary(world.library());
    QTRY_VERIFY(!world.scope.read(styleTemplatesProvider).state().isLoading());
    QTRY_VERIFY(!world.custom().state().isLoading());
    QTRY_VERIFY(world.scope.read(selectedStyleProvider).styleId().has_value());
}

QString styleInUseOf(StyleWorld &world)
{
    return world.scope.read(selectedStyleProvider).styleId().value_or(QString());
}

// Asks the tab for its rows on each call, so a QTRY check around it sees later changes. An id that
// is not listed gives an empty map, whose toggle reads as an empty string and whose busy reads as
// false.
QVariantMap catalogRowOf(const StyleCatalogTabState &tab, const QString &id)
{
    for (const QVariant &row : tab.rows()) {
        if (row.toMap().value("id").toString() == id)
            return row.toMap();
    }
    return {};
}

} // namespace

// The "My Styles" screen's changes over the stand-in: the default save with its marker and toasts, a removal
// and its undo, and the catalogue's toggle.
class TestStylesScreenBackend : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The toasts are compared as English sentences, so the language must not depend on the
        // machine.
        setCurrentAppLocale(QStringLiteral("en"));
        QVERIFY(m_backend.start());
    }
    void init()
    {
        // The tests count from what a reset leaves: three rows in the library, and keep-original
        // as the stored default.
        QVERIFY(m_backend.reset());
        // Fixes the reported connection status, so the result does not depend on the network of
        // the machine; the offline tests set it again after loading.
        AppToast::overrideStatusForTesting(QStringLiteral("online"));
    }
    void cleanup() { AppToast::overrideStatusForTesting(QString()); }

    // The save is started but not awaited at first. What runs before its first suspension is
    // already visible when saveDefault returns, and that is the state the first checks look at.
    void aStarSavesTheDefault()
    {
        StyleWorld world(m_backend);
        waitForScreenStyles(world);
        StylesOnScreen onScreen(world);
        ScreenViewWithMessenger &screen = onScreen.screen;
        StylesScreenState &styles = onScreen.styles;
        StyleLibraryTabState tab;
        tab.setScope(&world.scope);
        // Links the tab to the screen's state, whose marker of the running save decides the busy
        // flag and the stars of its rows.
        tab.setScreen(&styles);
        QCOMPARE(styleInUseOf(world), QStringLiteral("keep-original"));

        // WHEN the star of "Meeting Notes" is pressed
        auto saving = styles.saveDefault(QStringLiteral("meeting-notes"), QStringLiteral("Meeting Notes"));
        // THEN the style in use changes at once, its card shows the ring and every star waits
        QCOMPARE(styleInUseOf(world), QStringLiteral("meeting-notes"));
        QCOMPARE(styles.savingDefaultIdText(), QStringLiteral("meeting-notes"));
        for (const QVariant &row : tab.rows()) {
            QVERIFY(!row.toMap().value("starEnabled").toBool());
            QCOMPARE(row.toMap().value("busy").toBool(), row.toMap().value("id") == QStringLiteral("meeting-notes"));
        }
        // AND a second save asked for meanwhile does nothing
        awaitTask(styles.saveDefault(QStringLiteral("clean-transcript"), QStringLiteral("Clean Transcript")));
        // A save switches the style in use before the backend answers, so a second one that went
        // through would have left clean-transcript here.
        QCOMPARE(styleInUseOf(world), QStringLiteral("meeting-notes"));
        awaitTask(std::move(saving));

        // Read only after the task has ended, because until then the row in the backend may still
        // hold the old default.
        QCOMPARE(world.storedDefault().value_or(QString()), QStringLiteral("meeting-notes"));
        QCOMPARE(screen.shown(), QStringLiteral("New recordings will use “Meeting Notes”"));
        QCOMPARE(styles.savingDefaultIdText(), QString());
    }

    void aFailedSavePutsTheStyleInUseBack_data()
    {
        // The rows differ in what there is to restore. Without an earlier choice the override is
        // empty and the profile's default shows through; with one, the override holds
        // clean-transcript.
        QTest::addColumn<bool>("chosenBefore");
        QTest::newRow("the style in use came from the profile") << false;
        QTest::newRow("a style was chosen before") << true;
    }
    void aFailedSavePutsTheStyleInUseBack()
    {
        QFETCH(bool, chosenBefore);
        StyleWorld world(m_backend);
        waitForScreenStyles(world);
        // This choice lives in the scope only. The stored default stays keep-original in both
        // rows, as the check near the end shows.
        if (chosenBefore)
            setSelectedStyle(world.scope, QStringLiteral("clean-transcript"));
        const QString before = styleInUseOf(world);
        auto screen = std::make_unique<ScreenViewWithMessenger>();
        StylesScreenState styles;
        styles.setScope(&world.scope);
        styles.setView(screen->view);
        // Makes the write of the default fail with a 503, which arrives after the style in use has
        // already been switched to meeting-notes.
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "profiles"}, {"method", "PATCH"}, {"status", 503}, {"count", -1}}));

        auto saving = styles.saveDefault(QStringLiteral("meeting-notes"), QStringLiteral("Meeting Notes"));
        // The view goes while the save runs: the messenger taken at the start still tells.
        delete screen->view;
        awaitTask(std::move(saving));

        QCOMPARE(styleInUseOf(world), before);
        // The override is compared as well as the style in use. In the first row an override set
        // to keep-original would give the same style in use, yet it would hide later changes of
        // the profile's default; only an empty one is a true return.
        QCOMPARE(world.scope.read(styleOverrideProvider).styleId(),
                 chosenBefore ? std::optional<QString>(QStringLiteral("clean-transcript")) : std::nullopt);
        QCOMPARE(world.storedDefault().value_or(QString()), QStringLiteral("keep-original"));
        QCOMPARE(screen->shownKind(), SnackBarEntry::Kind::error);
        QVERIFY(!screen->shown().isEmpty());
        // The marker of the screen is cleared although the card has gone.
        QCOMPARE(styles.savingDefaultIdText(), QString());
    }

    void offlineTheStarChangesNothing()
    {
        StyleWorld world(m_backend);
        waitForScreenStyles(world);
        // The backend itself still answers; only the reported status changes. A save that did not
        // ask for the status would go through and leave meeting-notes in use.
        AppToast::overrideStatusForTesting(QStringLiteral("offline"));
        StylesOnScreen onScreen(world);
        ScreenViewWithMessenger &screen = onScreen.screen;
        StylesScreenState &styles = onScreen.styles;
        awaitTask(styles.saveDefault(QStringLiteral("meeting-notes"), QStringLiteral("Meeting Notes")));
        QCOMPARE(styleInUseOf(world), QStringLiteral("keep-original"));
        QCOMPARE(styles.savingDefaultIdText(), QString());
        QCOMPARE(screen.shownKind(), SnackBarEntry::Kind::offline);
    }

    void anUndoBringsTheTemplateBack_data()
    {
        // beforeUndo names what happens between the removal and the tap on undo. expected is the
        // text on show afterwards, empty where the undo has to stay silent.
        QTest::addColumn<QString>("beforeUndo");
        QTest::addColumn<QString>("expected");
        QTest::newRow("undo adds it back, silently") << "" << "";
        QTest::newRow("back already (23505): silent") << "reinsert" << "";
        QTest::newRow("another failure after the screen closed") << "fail" << "Couldn’t bring back “Meeting Notes”.";
    }
    void anUndoBringsTheTemplateBack()
    {
        QFETCH(QString, beforeUndo);
        QFETCH(QString, expected);
        StyleWorld world(m_backend);
        waitForScreenStyles(world);
        ScreenViewWithMessenger screen;

        const bool removed = awaitTask(removeTemplateWithUndo(&world.scope, screen.view, QStringLiteral("meeting-notes"),
                                                                    QStringLiteral("Meeting Notes")));
        QVERIFY(removed);
        // The removal is followed by a reload of the library, so its content is looked at only
        // once it has settled.
        waitForLibrary(world.library());
        QVERIFY(!world.library().holds(QStringLiteral("meeting-notes")));
        QCOMPARE(screen.shown(), QStringLiteral("Removed \"Meeting Notes\""));
        QCOMPARE(screen.shownKind(), SnackBarEntry::Kind::undo);

        // With the row back in place, the insert of the undo meets the unique constraint, which
        // Postgres reports as 23505.
        if (beforeUndo == QLatin1String("reinsert"))
            awaitTask(world.library().addStyle(QStringLiteral("meeting-notes")));
        if (beforeUndo == QLatin1String("fail"))
            QVERIFY(m_backend.injectFault(QJsonObject{{"table", "user_style_library"}, {"method", "POST"}, {"status", 500}, {"count", 1}}));
        // The view is gone before the tap, so the undo has to work without it and still reach the
        // messenger.
        delete screen.view;
        screen.messenger.tapAction();

        // Each outcome has its own sign: a message for the failing insert, the template in the
        // library for the others. After a reinsert the library may hold it already, and then this
        // passes at once.
        QTRY_VERIFY_WITH_TIMEOUT(beforeUndo == QLatin1String("fail") ? screen.messenger.showing()
                                                                     : world.library().holds(QStringLiteral("meeting-notes")), 5000);
        // Silence cannot be waited for, so a late message gets this time to appear before the text
        // is compared.
        QTest::qWait(300);
        QCOMPARE(screen.shown(), expected);
        // Three rows less the removed one leave two when the undo fails. Otherwise there are three
        // again, also after a reinsert, where the duplicate adds no fourth.
        QCOMPARE(world.storedRows("user_style_library").size(), beforeUndo == QLatin1String("fail") ? 2 : 3);
    }

    void theCatalogueToggleAddsOnce()
    {
        StyleWorld world(m_backend);
        waitForScreenStyles(world);
        CatalogOnScreen catalog(world);
        ScreenViewWithMessenger &screen = catalog.screen;
        StyleCatalogTabState &tab = catalog.tab;
        // email is not in the library and so offers add, while keep-original is in it and in use,
        // which locks its toggle.
        QCOMPARE(catalogRowOf(tab, "email").value("toggle").toString(), QStringLiteral("add"));
        QCOMPARE(catalogRowOf(tab, "keep-original").value("toggle").toString(), QStringLiteral("lockedDefault"));

        // WHEN the toggle is tapped twice in a row
        tab.tapToggle(QStringLiteral("email"));
        tab.tapToggle(QStringLiteral("email"));
        QVERIFY(catalogRowOf(tab, "email").value("busy").toBool());
        // THEN the ring stays until the library shows the template added, which happens once
        QTRY_COMPARE_WITH_TIMEOUT(catalogRowOf(tab, "email").value("toggle").toString(), QStringLiteral("remove"), 5000);
        // Waited for separately, so the test does not need the flag to clear in the same step in
        // which the toggle changes.
        QTRY_VERIFY(!catalogRowOf(tab, "email").value("busy").toBool());
        // The three rows of the reset and the one for email.
        QCOMPARE(world.storedRows("user_style_library").size(), 4);
        QVERIFY(!screen.messenger.showing());
    }

    void aTemplateAddedElsewhereEndsAdded()
    {
        StyleWorld world(m_backend);
        waitForScreenStyles(world);
        CatalogOnScreen catalog(world);
        ScreenViewWithMessenger &screen = catalog.screen;
        StyleCatalogTabState &tab = catalog.tab;
        // Inserted through the service meanwhile: the app's list does not know it yet.
        const auto reply = m_backend.requestJson("POST", "/rest/v1/user_style_library",
                                                 QJsonObject{{"user_id", world.userId}, {"style_template_id", "essay"}},
                                                 m_backend.serviceKey());
        QVERIFY(reply.status < 300);
        // The list is stale on purpose: the row exists in the backend, but the toggle still offers
        // add, so the next insert meets a duplicate.
        QCOMPARE(catalogRowOf(tab, "essay").value("toggle").toString(), QStringLiteral("add"));

        // Awaits the toggle directly to get its result. A row that exists already counts as done,
        // because the user ends up with what was asked for.
        const bool done = awaitTask(tab.toggle(QStringLiteral("essay"), styles_screen::StyleToggleState::add, "Essay"));
        QVERIFY(done);
        QTRY_COMPARE_WITH_TIMEOUT(catalogRowOf(tab, "essay").value("toggle").toString(), QStringLiteral("remove"), 5000);
        QVERIFY(!screen.messenger.showing());
    }

    void theLockedToggleSaysWhy()
    {
        StyleWorld world(m_backend);
        waitForScreenStyles(world);
        CatalogOnScreen catalog(world);
        ScreenViewWithMessenger &screen = catalog.screen;
        StyleCatalogTabState &tab = catalog.tab;
        tab.tapToggle(QStringLiteral("keep-original"));
        // The message is there as soon as the tap returns, with no wait in between, and the toggle
        // never turns busy afterwards.
        QCOMPARE(screen.shown(), QStringLiteral("Set another style as default first"));
        QVERIFY(world.library().holds(QStringLiteral("keep-original")));
        QVERIFY(!tab.isBusy(QStringLiteral("keep-original")));
    }

    void offlineTheToggleReturnsToIdle()
    {
        StyleWorld world(m_backend);
        waitForScreenStyles(world);
        AppToast::overrideStatusForTesting(QStringLiteral("offline"));
        CatalogOnScreen catalog(world);
        ScreenViewWithMessenger &screen = catalog.screen;
        StyleCatalogTabState &tab = catalog.tab;
        tab.tapToggle(QStringLiteral("email"));
        // tapToggle hands back no task, so the end of the attempt is seen by the busy flag
        // dropping. If it stayed set, the card would keep its ring.
        QTRY_VERIFY(!tab.isBusy(QStringLiteral("email")));
        QCOMPARE(screen.shownKind(), SnackBarEntry::Kind::offline);
        QCOMPARE(world.storedRows("user_style_library").size(), 3);
    }

private:
    // Started once for the whole class. Each StyleWorld is local to its test and is gone before
    // the next reset.
    BackendFixture m_backend;
};

// The tests create QQuickItem objects, so they use the main that sets up a GUI application rather
// than the guiless one.
QTEST_MAIN(TestStylesScreenBackend)
#include "tst_styles_screen_backend.moc"
