// What a scroll and Escape do on a map: the wheel rules per setting, the wheel events as the screens read
// them, and the Escape steps.
#include "domain/note_maps/map_input.h"

#include <QTest>
#include <QWheelEvent>

#include <cmath>

using namespace corvella;
using namespace std::chrono_literals;

// Table-driven checks of how scrolling and Escape turn into map actions. Where a slot has a twin
// ending in _data, Qt Test runs the twin first and then the test once per row, matching columns to
// QFETCH by name and type. The wheel rules are checked twice: on plain deltas and modifier flags,
// then on real wheel events read through mapScrollOf and wheelActionOf. The types declared here as
// metatypes can then travel through those tables, since addColumn and QFETCH rely on Qt's meta
// type system.
Q_DECLARE_METATYPE(WheelSetting)
Q_DECLARE_METATYPE(WheelAction)
Q_DECLARE_METATYPE(EscapeStep)
Q_DECLARE_METATYPE(std::optional<std::chrono::milliseconds>)

namespace {

// The angle is in Qt's eighths of a degree, so 120 is one notch of a common mouse wheel. Position,
// buttons and the inverted flag stay fixed; the rows differ only in pixels, angle, phase and
// modifiers.
QWheelEvent wheelEventOf(QPoint pixels, QPoint angle, Qt::ScrollPhase phase, Qt::KeyboardModifiers modifiers = {})
{
    return QWheelEvent(QPointF(100, 100), QPointF(100, 100), pixels, angle, Qt::NoButton, modifiers, phase, false);
}

} // namespace

class TestMapInput : public QObject
{
    Q_OBJECT

private slots:
    void wheelAction_data();
    void wheelAction();
    void wheelEvents_data();
    void wheelEvents();
    void settingNames();
    void escapeStep_data();
    void escapeStep();
};

void TestMapInput::wheelAction_data()
{
    QTest::addColumn<QPointF>("delta");
    QTest::addColumn<WheelSetting>("setting");
    QTest::addColumn<bool>("zoomModifier");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<WheelAction>("expected");
    const auto a = WheelSetting::autoDetect;
    // Zoom is exponential in the distance scrolled: 40 × 0.0018 = 0.072, so a step of 40 down
    // scales by exp(-0.072), about 0.93, and the same step up undoes it exactly.
    QTest::newRow("auto, a notch") << QPointF(0, 40) << a << false << false << WheelAction::zoomBy(std::exp(-0.072));
    QTest::newRow("auto, a notch up") << QPointF(0, -120) << a << false << false << WheelAction::zoomBy(std::exp(0.216));
    // On auto, a step zooms when it is purely vertical, a whole number and at least 40. This row
    // and the next two each break one condition (39, 40.5, a sideways 3) and pan by the negated
    // delta instead.
    QTest::newRow("auto, under a notch") << QPointF(0, 39) << a << false << false << WheelAction::panBy(QPointF(0, -39));
    QTest::newRow("auto, a fraction") << QPointF(0, 40.5) << a << false << false << WheelAction::panBy(QPointF(0, -40.5));
    QTest::newRow("auto, sideways too") << QPointF(3, 80) << a << false << false << WheelAction::panBy(QPointF(-3, -80));
    QTest::newRow("zoom, any step") << QPointF(3, 10) << WheelSetting::zoom << false << false
                                    << WheelAction::zoomBy(std::exp(-0.018));
    QTest::newRow("pan, a notch") << QPointF(0, 40) << WheelSetting::pan << false << false
                                  << WheelAction::panBy(QPointF(0, -40));
    QTest::newRow("shift, sideways") << QPointF(12, 0) << a << false << true << WheelAction::panBy(QPointF(-12, 0));
    // Shift turns the vertical distance into a sideways pan and drops the small horizontal part:
    // (5, 30) becomes (-30, 0). It does so even under the zoom setting.
    QTest::newRow("shift, down") << QPointF(5, 30) << WheelSetting::zoom << false << true << WheelAction::panBy(QPointF(-30, 0));
    // The modifier zooms faster, whatever the setting, and wins over Shift.
    for (WheelSetting setting : {a, WheelSetting::zoom, WheelSetting::pan}) {
        // The rate is 0.012 here, so 10 gives 0.12, where the plain zoom row above gives 0.018 for
        // the same distance.
        QTest::addRow("ctrl, %s", qPrintable(wheelSettingName(setting)))
            << QPointF(0, 10) << setting << true << false << WheelAction::zoomBy(std::exp(-0.12));
    }
    QTest::newRow("ctrl and shift") << QPointF(0, -5) << a << true << true << WheelAction::zoomBy(std::exp(0.06));
}

void TestMapInput::wheelAction()
{
    QFETCH(QPointF, delta);
    QFETCH(WheelSetting, setting);
    QFETCH(bool, zoomModifier);
    QFETCH(bool, shift);
    QFETCH(WheelAction, expected);
    // The namespace is spelled out because the slot of the same name hides the free function
    // inside this class.
    const WheelAction action = corvella::wheelAction(delta, setting, zoomModifier, shift);
    // Kind, factor and delta are all compared whichever kind is expected, so a pan must also carry
    // the factor that panBy leaves, and a zoom the delta that zoomBy leaves.
    QCOMPARE(action.kind, expected.kind);
    QCOMPARE(action.factor, expected.factor);
    QCOMPARE(action.delta, expected.delta);
}

void TestMapInput::wheelEvents_data()
{
    QTest::addColumn<QPoint>("pixels");
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<Qt::ScrollPhase>("phase");
    QTest::addColumn<QPointF>("delta");
    QTest::addColumn<bool>("trackpad");
    QTest::addColumn<WheelAction>("onAuto");
    // Qt counts a turn away from the user as positive; on the map scrolling down is positive.
    QTest::newRow("a notch up") << QPoint() << QPoint(0, 120) << Qt::NoScrollPhase << QPointF(0, -40) << false
                                << WheelAction::zoomBy(std::exp(0.072));
    // Without pixels the angle is divided by 3 and its sign turned: -120 becomes 40, just enough
    // for auto to zoom, while the -60 of the next row becomes 20 and pans.
    QTest::newRow("a notch down") << QPoint() << QPoint(0, -120) << Qt::NoScrollPhase << QPointF(0, 40) << false
                                  << WheelAction::zoomBy(std::exp(-0.072));
    QTest::newRow("half a notch") << QPoint() << QPoint(0, -60) << Qt::NoScrollPhase << QPointF(0, 20) << false
                                  << WheelAction::panBy(QPointF(0, -20));
    // A trackpad's step as large as a notch still pans.
    QTest::newRow("a trackpad step") << QPoint(0, -48) << QPoint(0, -48) << Qt::ScrollUpdate << QPointF(0, 48) << true
                                     << WheelAction::panBy(QPointF(0, -48));
    // Pixels alone are enough to count as a trackpad, even when no scroll phase is reported.
    QTest::newRow("pixels without a phase") << QPoint(-6, 0) << QPoint(-6, 0) << Qt::NoScrollPhase << QPointF(6, 0)
                                            << true << WheelAction::panBy(QPointF(-6, 0));
}

void TestMapInput::wheelEvents()
{
    QFETCH(QPoint, pixels);
    QFETCH(QPoint, angle);
    QFETCH(Qt::ScrollPhase, phase);
    QFETCH(QPointF, delta);
    QFETCH(bool, trackpad);
    QFETCH(WheelAction, onAuto);
    const QWheelEvent event = wheelEventOf(pixels, angle, phase);
    const MapScroll scroll = mapScrollOf(event);
    QCOMPARE(scroll.delta, delta);
    QCOMPARE(scroll.trackpad, trackpad);
    const WheelAction action = wheelActionOf(event, WheelSetting::autoDetect);
    QCOMPARE(action.kind, onAuto.kind);
    QCOMPARE(action.factor, onAuto.factor);
    QCOMPARE(action.delta, onAuto.delta);
    // The zoom setting zooms a trackpad too, and Ctrl zooms whatever the source.
    QCOMPARE(wheelActionOf(event, WheelSetting::zoom).kind, WheelAction::Kind::zoom);
    // The pan setting by itself pans even a full notch, so a zoom here can only come from the Ctrl
    // modifier.
    const QWheelEvent held = wheelEventOf(pixels, angle, phase, Qt::ControlModifier);
    QCOMPARE(wheelActionOf(held, WheelSetting::pan).kind, WheelAction::Kind::zoom);
}

void TestMapInput::settingNames()
{
    // Each name must read back as the setting it came from.
    for (WheelSetting setting : {WheelSetting::autoDetect, WheelSetting::zoom, WheelSetting::pan})
        QCOMPARE(wheelSettingNamed(wheelSettingName(setting)), setting);
    QCOMPARE(wheelSettingName(WheelSetting::autoDetect), QStringLiteral("auto"));
    QCOMPARE(wheelSettingNamed(std::nullopt), WheelSetting::autoDetect);
    // Names are matched by exact case, and an unknown name falls back to auto just as a missing
    // one does.
    QCOMPARE(wheelSettingNamed(QStringLiteral("Zoom")), WheelSetting::autoDetect);
}

void TestMapInput::escapeStep_data()
{
    using Armed = std::optional<std::chrono::milliseconds>;
    QTest::addColumn<bool>("help");
    QTest::addColumn<bool>("search");
    QTest::addColumn<bool>("selection");
    QTest::addColumn<Armed>("armed");
    QTest::addColumn<EscapeStep>("expected");
    // The first three rows keep a fresh arming of 10 ms, which would close the map on its own.
    // They show that help, search and selection are each dealt with before that, in this order.
    QTest::newRow("help first") << true << true << true << Armed(10ms) << EscapeStep::closeHelp;
    QTest::newRow("then search") << false << true << true << Armed(10ms) << EscapeStep::clearSearch;
    QTest::newRow("then the selection") << false << false << true << Armed(10ms) << EscapeStep::deselect;
    QTest::newRow("not armed") << false << false << false << Armed() << EscapeStep::arm;
    // Zero elapsed time is still armed; only an empty optional means that no earlier Escape armed
    // the map.
    QTest::newRow("armed just now") << false << false << false << Armed(0ms) << EscapeStep::close;
    QTest::newRow("armed 1799 ms ago") << false << false << false << Armed(1799ms) << EscapeStep::close;
    // The window is open at its end: 1799 ms still closes, while 1800 ms counts as expired and
    // arms afresh.
    QTest::newRow("armed 1800 ms ago") << false << false << false << Armed(1800ms) << EscapeStep::arm;
}

void TestMapInput::escapeStep()
{
    QFETCH(bool, help);
    QFETCH(bool, search);
    QFETCH(bool, selection);
    QFETCH(std::optional<std::chrono::milliseconds>, armed);
    QFETCH(EscapeStep, expected);
    QCOMPARE(corvella::escapeStep(help, search, selection, armed), expected);
}

QTEST_MAIN(TestMapInput)
#include "tst_map_input.moc"
