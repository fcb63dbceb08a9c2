/*
 * Opens the real tray panel window, feeds it states and clicks its rows with simulated mouse
 * events. Each test builds its own PopoverWorld, hands a state to MacShell, opens the popover,
 * waits for the window to be exposed and then finds items by object name. Outcomes show up in two
 * places: messages the shell sends to the app land in `sent`, while calls on the panel's local
 * actions land in `actions.calls`. The render test checks only that a picture of the expected
 * width comes out, and can save it for a person to look at.
 */
#include "await_task.h"
#include "popover_spies.h"
#include "shell_spies.h"

#include "core/l10n/app_localizations.h"
#include "domain/mac/mac_labels.h"
#include "host/platform/floating_views_engine.h"
#include "host/tray/menu_bar_view_model.h"
#include "host/tray/tray_popover.h"
#include "host_channels/host_channel.h"
#include "host_channels/host_channels.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace corvella;
using namespace corvella::test;

namespace {

// Matches on objectName at any depth below the window and gives null when nothing matches, so
// callers must check the result before they dereference it.
QQuickItem *popoverItem(QQuickWindow &window, const QString &name)
{
    return window.findChild<QQuickItem *>(name);
}

// Whether the item and every item above it are shown.
bool popoverItemShown(QQuickItem *item)
{
    // Null counts as not shown, which lets callers pass a lookup straight in.
    if (!item)
        return false;
    // Follows visual parents, not QObject parents, and ends at the window's root item, whose
    // parentItem() is null.
    for (; item; item = item->parentItem()) {
        if (!item->isVisible())
            return false;
    }
    return true;
}

void clickPopoverItem(QQuickWindow &window, QQuickItem &item)
{
    // The centre is mapped from the item's own coordinates to the scene's, which are the window's:
    // an unscaled 40 by 20 item at (10, 100) is clicked at (30, 110).
    QTest::mouseClick(&window, Qt::LeftButton, {}, item.mapToScene(QPointF(item.width() / 2, item.height() / 2)).toPoint());
}

// Returns once the shell has handled the call, so a check on the model may follow directly.
// `elapsed` is in seconds.
void popoverState(MacShell &shell, bool signedIn, const QString &status, int elapsed)
{
    awaitTask(shell.handle(QStringLiteral("state"),
                           QVariantMap{{"status", status}, {"signedIn", signedIn}, {"elapsed", elapsed}}));
}

// The panel with a shell whose channel reaches a recording app end.
struct PopoverWorld
{
    PopoverWorld()
        : model(*spied.shell, actions)
        , popover(model, views)
    {
        // Records "method:argument", or the bare method when no argument came, so pressing Record
        // leaves "record". The handler captures `this`, so a world must stay where it was built.
        channels.appEnd(HostChannels::shell).setHandler([this](QString method, QVariant argument) -> QCoro::Task<QVariant> {
            sent.append(argument.isValid() ? method + QLatin1Char(':') + argument.toString() : method);
            co_return QVariant();
        });
        // Attached only after the handler is set, so that whatever the shell sends from here on is
        // recorded.
        spied.shell->attach(channels);
    }

    // The order of these members matters: the model takes the shell and the actions, and the
    // popover takes the model and the views. Each must be declared after what it refers to, which
    // also means the popover is destroyed first.
    FloatingViewsEngine views;
    SpiedShell spied;
    HostChannels channels;
    QStringList sent;
    SpyPopoverShell actions;
    MenuBarViewModel model;
    TrayPopover popover;
};

} // namespace

// The tray panel's window as a person uses it: it opens with the state of the moment, its rows act, and the
// controls that close it close it.
class TestTrayPopover : public QObject
{
    Q_OBJECT

private slots:
    void recordSendsRecordAndCloses()
    {
        PopoverWorld world;
        popoverState(*world.spied.shell, true, QStringLiteral("idle"), 0);
        world.popover.open(QRect());
        QQuickWindow *window = world.popover.window();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QQuickItem *record = popoverItem(*window, QStringLiteral("recordButton"));
        QVERIFY(record && popoverItemShown(record));
        clickPopoverItem(*window, *record);
        // Checked without a retry: the panel must be closed by the time the click has been
        // handled. The message to the app may arrive later, so the next check waits for it.
        QVERIFY(!world.popover.isShown());
        QTRY_COMPARE(world.sent, QStringList{"record"});
    }

    void aSwitchStaysOpenAndPauseWaitsForTheApp()
    {
        PopoverWorld world;
        popoverState(*world.spied.shell, true, QStringLiteral("idle"), 0);
        world.popover.open(QRect());
        QQuickWindow *window = world.popover.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QQuickItem *meetingAsk = popoverItem(*window, QStringLiteral("meetingAskRow"));
        QVERIFY(meetingAsk);
        clickPopoverItem(*window, *meetingAsk);
        QVERIFY(world.popover.isShown());
        // Compares the whole list, so open() itself must add no call. The switch goes to the local
        // actions, and the exact check on `sent` further down shows that it sends the app nothing.
        QCOMPARE(world.actions.calls, QStringList{"meetingPrompts"});
        // GIVEN a recording, WHEN Pause is pressed, THEN it says Resume only once the app's next state comes
        popoverState(*world.spied.shell, true, QStringLiteral("recording"), 5);
        QQuickItem *pause = popoverItem(*window, QStringLiteral("pauseButton"));
        QTRY_VERIFY(popoverItemShown(pause));
        clickPopoverItem(*window, *pause);
        QVERIFY(world.popover.isShown());
        QTRY_COMPARE(world.sent, QStringList{"pause"});
        // The app end already has "pause", yet the label is unchanged: the press alone must not
        // alter the model, only the state that follows.
        QCOMPARE(world.model.texts().value("pauseOrResume").toString(), QStringLiteral("Pause"));
        popoverState(*world.spied.shell, true, QStringLiteral("paused"), 5);
        QCOMPARE(world.model.texts().value("pauseOrResume").toString(), QStringLiteral("Resume"));
    }

    void eachStateShowsItsRows_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        // Being signed out outranks the status: even with "recording" the panel offers no Stop
        // button.
        QTest::newRow("signed out while recording") << false << "recording" << QStringList{"openRowSignedOut", "quitRow"}
                                                    << QStringList{"recordButton", "stopButton", "openRow"};
        // dictateRow is expected to be hidden here, where no dictationAllowed call is made; the
        // render test does make one.
        QTest::newRow("idle") << true << "idle"
                              << QStringList{"recordButton", "quickNoteRow", "meetingAskRow", "openRow", "quitRow"}
                              << QStringList{"dictateRow", "stopButton", "openRowSignedOut"};
        QTest::newRow("recording") << true << "recording"
                                   << QStringList{"stopButton", "pauseButton", "showWindowButton", "barButton", "quitRow"}
                                   << QStringList{"recordButton", "openRow"};
    }

    void eachStateShowsItsRows()
    {
        QFETCH(bool, signedIn);
        QFETCH(QString, status);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        PopoverWorld world;
        popoverState(*world.spied.shell, signedIn, status, 59);
        world.popover.open(QRect());
        QQuickWindow *window = world.popover.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        for (const QString &name : shown)
            QVERIFY2(popoverItemShown(popoverItem(*window, name)), qPrintable(name));
        // An item that does not exist in this state passes as hidden, just like one that is there
        // but invisible.
        for (const QString &name : hidden)
            QVERIFY2(!popoverItemShown(popoverItem(*window, name)), qPrintable(name));
    }

    // The three states in both schemes, in English and with the app's Burmese labels; written out as PNG where
    // CORVELLA_RENDER_DIR names a folder.
    void rendersEachStateInBothSchemes_data()
    {
        // Two languages, two schemes and three states make twelve rows. The tag, such as
        // "recording-dark-my", also becomes part of the picture's file name.
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("language");
        for (const QString &language : {QStringLiteral("en"), QStringLiteral("my")}) {
            for (bool dark : {false, true}) {
                const QString scheme = dark ? QStringLiteral("dark") : QStringLiteral("light");
                // "signedOut" is not a status the shell is given: the row turns it into signedIn
                // false with status "idle".
                for (const QString &status : {QStringLiteral("signedOut"), QStringLiteral("idle"), QStringLiteral("recording")})
                    QTest::newRow(qPrintable(status + "-" + scheme + "-" + language))
                        << (status != QLatin1String("signedOut")) << (status == QLatin1String("signedOut") ? "idle" : status)
                        << dark << language;
            }
        }
    }

    void rendersEachStateInBothSchemes()
    {
        QFETCH(bool, signedIn);
        QFETCH(QString, status);
        QFETCH(bool, dark);
        QFETCH(QString, language);
        PopoverWorld world;
        // Labels are sent for Burmese only, so the English rows show the texts the shell has
        // before any labels arrive.
        if (language == QLatin1String("my"))
            awaitTask(world.spied.shell->handle(QStringLiteral("labels"),
                                                macLabels(lookupAppLocalizations(language), false).toMap()));
        awaitTask(world.spied.shell->handle(QStringLiteral("theme"), QVariantMap{{"dark", dark}}));
        awaitTask(world.spied.shell->handle(QStringLiteral("dictationAllowed"), QVariantMap{{"allowed", true}}));
        world.spied.dictationSpy->watching = true;
        world.spied.shell->setDictationOn(true);
        awaitTask(world.spied.shell->handle(
            QStringLiteral("recent"),
            QVariantMap{{"notes", QVariantList{QVariantMap{{"id", "1"}, {"title", "Weekly planning with a rather long title that is cut"}, {"when", "10:24"}},
                                               QVariantMap{{"id", "2"}, {"title", "Call with Mya"}, {"when", "Yesterday"}}}}}));
        popoverState(*world.spied.shell, signedIn, status, 59);
        world.popover.open(QRect());
        QQuickWindow *window = world.popover.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QImage image = window->grabWindow();
        QVERIFY(!image.isNull());
        // QImage counts device pixels, so this width depends on the screen's scale factor. The
        // height is left unchecked.
        QCOMPARE(image.width(), 310);
        // Unset reads as empty and nothing is written. The folder must already exist, since save()
        // does not create it and the test would fail.
        const QString folder = qEnvironmentVariable("CORVELLA_RENDER_DIR");
        if (!folder.isEmpty())
            QVERIFY(image.save(QDir(folder).filePath(QStringLiteral("tray-%1.png").arg(QString::fromLatin1(QTest::currentDataTag())))));
    }
};

// Creates the application object that windows need. The moc include has to follow because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestTrayPopover)
#include "tst_tray_popover.moc"
