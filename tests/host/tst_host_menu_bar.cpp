#include "await_task.h"
#include "shell_spies.h"

#include "host/shell/main_menu.h"
#include "host_channels/host_channel.h"
#include "host_channels/host_channels.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace corvella;
using namespace corvella::test;

namespace {

// A window of the app's with its edit layer around a text field, as the app's root view has.
const QByteArray hostMenuWindow = R"(
import QtQuick
import QtQuick.Controls
import Corvella.Mac
ApplicationWindow {
    width: 900
    height: 600
    visible: true
    MacWindowInsets {
        TextField {
            objectName: "field"
            width: 300
            text: "planted beans"
        }
    }
}
)";

QQuickItem *menuBarOf(QQuickWindow &window)
{
    return qobject_cast<QQuickItem *>(window.property("menuBar").value<QObject *>());
}

void clickMenuItem(QQuickItem &item)
{
    QTest::mouseClick(item.window(), Qt::LeftButton, {}, item.mapToScene(QPointF(item.width() / 2, item.height() / 2)).toPoint());
}

QQuickItem *invokeItem(QObject *on, const char *method, int index)
{
    QQuickItem *item = nullptr;
    QMetaObject::invokeMethod(on, method, Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, index));
    return item;
}

} // namespace

// The host's menu bar on the app's window as a person uses it: Edit → Copy copies the field's selection
// through the app, and a command's key reaches the app once.
class TestHostMenuBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_engine.loadData(hostMenuWindow);
        QVERIFY(!m_engine.rootObjects().isEmpty());
        m_window = qobject_cast<QQuickWindow *>(m_engine.rootObjects().first());
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        HostChannels::process().appEnd(HostChannels::shell).setHandler([this](QString method, QVariant argument) -> QCoro::Task<QVariant> {
            m_sent.append(method + QLatin1Char(':') + argument.toString());
            co_return QVariant();
        });
        m_spied.shell->attach(HostChannels::process());
        m_menu.bind(*m_spied.shell);
        m_menu.install();
        m_menu.attachTo(m_window);
        QQuickItem *bar = menuBarOf(*m_window);
        QVERIFY(bar);
        QCOMPARE(bar->objectName(), QStringLiteral("HostMenuBar"));
    }

    void editCopyCopiesTheFieldsSelection()
    {
        QGuiApplication::clipboard()->clear();
        auto *field = m_window->findChild<QQuickItem *>(QStringLiteral("field"));
        QVERIFY(field);
        field->forceActiveFocus();
        QMetaObject::invokeMethod(field, "selectAll");
        QQuickItem *bar = menuBarOf(*m_window);
        // The application menu, then Edit.
        QQuickItem *editTitle = invokeItem(bar, "itemAt", 1);
        QVERIFY(editTitle);
        clickMenuItem(*editTitle);
        QQuickItem *copy = nullptr;
        QTRY_VERIFY((copy = m_window->findChild<QQuickItem *>(QStringLiteral("menuItem:edit:copy"))) != nullptr);
        QTRY_VERIFY(copy->isVisible() && copy->height() > 0);
        clickMenuItem(*copy);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("planted beans"));
        // The window was not asked to come forward, and nothing went to the app's shell.
        QVERIFY(m_sent.isEmpty());
    }

    void aCommandsKeyReachesTheAppOnce()
    {
        awaitTask(m_spied.shell->handle(QStringLiteral("state"), QVariantMap{{"signedIn", true}}));
        m_menu.install();
        QTest::keyClick(m_window, Qt::Key_K, Qt::ControlModifier);
        QTRY_COMPARE(m_sent, QStringList{"menu:palette"});
    }

    // The bar's view compiled ahead is used once ready, and one still compiling once it is through; one
    // compiled in another engine is compiled again in the window's own. The bar goes on the window either way.
    void theBarGoesOnTheWindowWhereverItsViewWasCompiled_data()
    {
        QTest::addColumn<bool>("compiledAhead");
        QTest::addColumn<bool>("inAnotherEngine");
        QTest::newRow("not compiled ahead") << false << false;
        QTest::newRow("compiled ahead, attached at once") << true << false;
        QTest::newRow("compiled ahead in another engine") << true << true;
    }

    void theBarGoesOnTheWindowWhereverItsViewWasCompiled()
    {
        QFETCH(bool, compiledAhead);
        QFETCH(bool, inAnotherEngine);
        // As in the host program, the menu outlives the engines.
        MainMenu menu{QStringLiteral("Corvella")};
        menu.bind(*m_spied.shell);
        QQmlApplicationEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlEngine otherEngine;
        otherEngine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        if (compiledAhead)
            menu.compileAhead(inAnotherEngine ? otherEngine : engine);
        engine.loadData(hostMenuWindow);
        QVERIFY(!engine.rootObjects().isEmpty());
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        QVERIFY(window);
        menu.attachTo(window);
        // A bar still compiling ahead goes on once that is through, without holding the window meanwhile.
        QTRY_VERIFY(menuBarOf(*window));
        QQuickItem *bar = menuBarOf(*window);
        QCOMPARE(bar->objectName(), QStringLiteral("HostMenuBar"));
        QCOMPARE(qmlEngine(bar), &engine);
    }

private:
    SpiedShell m_spied;
    MainMenu m_menu{QStringLiteral("Corvella")};
    QQmlApplicationEngine m_engine;
    QQuickWindow *m_window = nullptr;
    QStringList m_sent;
};

QTEST_MAIN(TestHostMenuBar)
#include "tst_host_menu_bar.moc"
