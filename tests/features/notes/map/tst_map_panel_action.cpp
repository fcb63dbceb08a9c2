// The panels' actions drawn by the software scene graph, as on a machine without a GPU: the primary action's
// fill shows behind its label, and an outlined action leaves the panel's ground showing.
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>

#include <memory>

namespace {

const QColor kGround(Qt::white);

// Compares channel by channel with a tolerance of 6 and ignores alpha: against white, a red of 249
// still passes and 248 does not.
bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) <= 6 && qAbs(a.green() - b.green()) <= 6 && qAbs(a.blue() - b.blue()) <= 6;
}

} // namespace

class TestMapPanelAction : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fillIsDrawnWithoutAGpu_data();
    void fillIsDrawnWithoutAGpu();
};

void TestMapPanelAction::initTestCase()
{
    // The graphics API has to be chosen before the first window sets up its scene graph, so it is
    // done once here, ahead of every data row.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

void TestMapPanelAction::fillIsDrawnWithoutAGpu_data()
{
    // "primary" is set on the action; "filled" is what the grabbed pixel must then show.
    QTest::addColumn<bool>("primary");
    QTest::addColumn<bool>("filled");
    QTest::newRow("primary") << true << true;
    QTest::newRow("outlined") << false << false;
}

void TestMapPanelAction::fillIsDrawnWithoutAGpu()
{
    QFETCH(bool, primary);
    QFETCH(bool, filled);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Corvella.NoteMap
        NoteMapPanelAction {
            x: 20
            y: 20
            width: 260
            label: "Open"
        }
    )", QUrl(QStringLiteral("qrc:/tst_map_panel_action/Action.qml")));
    // Setting a parent item later gives no ownership, so this pointer keeps the action alive. The
    // window, declared after it, is destroyed first, and the engine last.
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    auto *action = qobject_cast<QQuickItem *>(root.get());
    QVERIFY(action);
    action->setProperty("primary", primary);
    QQuickWindow window;
    window.setColor(kGround);
    window.resize(300, 120);
    action->setParentItem(window.contentItem());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.rendererInterface()->graphicsApi(), QSGRendererInterface::Software);

    auto *background = action->property("background").value<QQuickItem *>();
    QVERIFY(background);
    // Read from the action itself, so the expected colour follows the component instead of being
    // repeated here.
    const QColor fill = background->property("color").value<QColor>();
    // The QML sets a width but no height; at height 0 the probe would land on the action's top
    // edge.
    QTRY_VERIFY(action->height() > 0);
    // Left of the label, halfway down the action: inside its fill, clear of the text.
    const QPoint probe = action->mapToScene(QPointF(background->x() + 8, action->height() / 2)).toPoint();
    const QImage image = window.grabWindow();
    const QColor seen = image.pixelColor(probe);
    if (filled) {
        // An opaque fill distinct from the ground is required first, since otherwise the pixel
        // check below could pass with nothing drawn.
        QVERIFY2(fill.alpha() == 255 && !near(fill, kGround), qPrintable(fill.name()));
        QVERIFY2(near(seen, fill), qPrintable(seen.name() + QStringLiteral(" where the fill is ") + fill.name()));
    } else {
        QVERIFY2(near(seen, kGround), qPrintable(seen.name()));
    }
}

QTEST_MAIN(TestMapPanelAction)
#include "tst_map_panel_action.moc"
