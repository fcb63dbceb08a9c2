/*
 * Puts call cards up on a private X server and reads back the window's geometry, the text
 * properties of its QML root and the choice that a click reports. The server is started before the
 * application object exists, and the tests are skipped when it is not running. Each test builds
 * its own card on one shared QML engine, shows it with a map of texts and a callback, and waits
 * for the window to be exposed before it measures or clicks.
 */
#include "host/meeting/panel_meeting_card.h"
#include "private_x_server.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>
#include <QTest>

#include <memory>

using namespace corvella;
using namespace corvella::test;

// The host views' registration, named so that the link keeps it: this program links their library plainly.
void qml_register_types_Corvella_Host();

namespace {

[[maybe_unused]] void (*const keepHostViewTypes)() = &qml_register_types_Corvella_Host;

std::unique_ptr<PrivateXServer> &cardXServer()
{
    static std::unique_ptr<PrivateXServer> server;
    return server;
}

} // namespace

// The call cards in their floating windows on a real X server: where they stand, what they show, and the
// choice a press gives.
class TestPanelMeetingCard : public QObject
{
    Q_OBJECT

public:
    // QTEST_MAIN calls initMain before it builds the application, so the server has its chance to
    // start before Qt connects to a display.
    static void initMain() { cardXServer() = std::make_unique<PrivateXServer>("1024x768x24"); }

private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips the test functions after it too, so a machine without a
        // usable server reports the reason instead of failures.
        if (!cardXServer()->running())
            QSKIP(qPrintable(cardXServer()->reason()));
    }

    void theCardStandsInTheTopRightCornerOfTheFreeArea_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QSize>("size");
        QTest::newRow("started") << int(MeetingCardKind::started) << QSize(360, 120);
        QTest::newRow("ended") << int(MeetingCardKind::ended) << QSize(360, 110);
    }

    void theCardStandsInTheTopRightCornerOfTheFreeArea()
    {
        QFETCH(int, kind);
        QFETCH(QSize, size);
        PanelMeetingCard card(m_engine, MeetingCardKind(kind));
        card.show({{"app", "Zoom"}}, [](const QString &) {});
        FloatingPanel *panel = card.panel();
        QVERIFY(panel);
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(panel->size(), size);
        // QRect::right() is left + width - 1, hence the + 1. With a free area 1024 wide starting
        // at 0, x is 1023 + 1 - 16 - 360 = 648 and y is 12.
        QCOMPARE(panel->position(), QPoint(free.right() + 1 - 16 - size.width(), free.top() + 12));
        card.close();
        // The panel is still read after close(), so the window may go away late but must not be
        // deleted at once.
        QTRY_VERIFY(!panel->isExposed());
    }

    void itShowsItsTextsAndTellsTheChoice()
    {
        PanelMeetingCard card(m_engine, MeetingCardKind::ended);
        QStringList chosen;
        card.show({{"app", "Zoom"}, {"title", "Meeting ended in Zoom"}, {"body", "Stopping the recording in 15 s"}},
                  [&](const QString &choice) { chosen.append(choice); });
        QQuickItem *view = card.panel()->rootObject();
        QVERIFY(view);
        QCOMPARE(view->property("title"), QVariant("Meeting ended in Zoom"));
        // The root item was fetched before this call, so the new text has to reach that same item;
        // a view built afresh would leave the next check reading the old one.
        card.update("body", "Stopping the recording in 14 s");
        QCOMPARE(view->property("body"), QVariant("Stopping the recording in 14 s"));
        QVERIFY(QTest::qWaitForWindowExposed(card.panel()));
        auto *keep = view->findChild<QQuickItem *>("keepButton");
        QVERIFY(keep);
        const QPointF centre = keep->mapToScene(QPointF(keep->width() / 2, keep->height() / 2));
        QTest::mouseClick(card.panel(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        QTRY_COMPARE(chosen, QStringList({"keep"}));
    }

    void longerTextsMakeATallerCard()
    {
        PanelMeetingCard card(m_engine, MeetingCardKind::started);
        card.show({{"app", "Microsoft Teams"},
                   {"title", "Microsoft Teams တွင် အစည်းအဝေး စပါပြီ"},
                   {"body", "Corvella ဖြင့် အသံသွင်းမလား။ bot ဝင်လာတာကို ဘယ်သူမှ မမြင်ရပါ။"},
                   {"dontAskText", "Microsoft Teams အတွက် မမေးပါနှင့်"}},
                  [](const QString &) {});
        QVERIFY(QTest::qWaitForWindowExposed(card.panel()));
        QCOMPARE(card.panel()->width(), 360);
        // 120 is the height of the started card in the placement test. The width and the top edge
        // stay as they are there, so longer texts make the card grow downwards.
        QVERIFY2(card.panel()->height() > 120, qPrintable(QString::number(card.panel()->height())));
        const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(card.panel()->position().y(), free.top() + 12);
    }

private:
    // Shared by the cards of all tests. Each card is a local of its test, so the engine outlives
    // it.
    QQmlEngine m_engine;
};

QTEST_MAIN(TestPanelMeetingCard)
#include "tst_panel_meeting_card.moc"
