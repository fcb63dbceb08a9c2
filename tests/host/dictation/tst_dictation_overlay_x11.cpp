#include "core/router/app_router.h"
#include "core/router/default_app_config_access.h"
#include "core/router/manual_auth_session_source.h"
#include "dictation_samples.h"
#include "host/dictation/dictation.h"
#include "host/dictation/dictation_overlay.h"
#include "host/dictation/dictation_overlay_placement.h"
#include "accessible_text_boxes.h"
#include "host/platform/atspi_accessible_tree.h"
#include "host/platform/fake_global_hot_keys.h"
#include "host/platform/fake_key_watch.h"
#include "host/platform/fake_settings_pages.h"
#include "host/platform/floating_panel.h"
#include "host/platform/xtest_synthetic_paste.h"
#include "private_x_server.h"
#include "providers/provider_scope.h"
#include "recording_dictation_shell.h"
#include "xtest_keys.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace corvella;
using namespace corvella::test;

namespace {

using PhaseKind = DictationPhase::Kind;

std::unique_ptr<PrivateXServer> &overlayXServer()
{
    static std::unique_ptr<PrivateXServer> server;
    return server;
}

// The test's clock: the real one, moved on by what the test adds.
qint64 &overlayClockOffsetMs()
{
    static qint64 offset = 0;
    return offset;
}

qint64 overlayTestClockMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed() + overlayClockOffsetMs();
}

// A microphone that keeps hearing, a block every 30 ms: a quiet room for 0.6 s, then a voice that swells and
// fades, so that the level moves and the take holds speech.
class SwellingMicrophone final : public AudioCapture
{
public:
    void start() override
    {
        m_timer = std::make_unique<QTimer>();
        m_timer->setInterval(30);
        QObject::connect(m_timer.get(), &QTimer::timeout, this, [this] {
            const int block = m_blocks++;
            if (block < 20) {
                Q_EMIT blockCaptured(blockOf(std::vector<qint16>(480, 0), format()));
                return;
            }
            const double amplitude = 6000 + 6000 * ((block % 8) / 7.0);
            Q_EMIT blockCaptured(blockOf(sine(480, 16000, 300, 1, amplitude), format()));
        });
        m_timer->start();
    }
    void suspend() override { }
    void resume() override { }
    void stop() override { m_timer.reset(); }
    PcmFormat format() const override { return {16000, 1}; }

private:
    std::unique_ptr<QTimer> m_timer;
    int m_blocks = 0;
};

} // namespace

// The overlay on a real X server, over another application's text boxes found through a real accessibility
// bus: the pill at the caret through a take, the card where the text cannot land, Copy, and the slow line.
class TestDictationOverlayX11 : public QObject
{
    Q_OBJECT

public:
    static void initMain() { overlayXServer() = std::make_unique<PrivateXServer>("1280x800x24"); }

private slots:
    void initTestCase()
    {
        if (!overlayXServer()->running())
            QSKIP(qPrintable(overlayXServer()->reason()));
        QString reason;
        const AccessibleTextBoxes::Start started = m_boxes.start(QStringLiteral("overlay-session"), &reason);
        if (started == AccessibleTextBoxes::Start::skipped)
            QSKIP(qPrintable(reason));
        QVERIFY2(started == AccessibleTextBoxes::Start::ready, qPrintable(reason));
        makeEngine();
        m_dictation = std::make_unique<Dictation>(
            m_shell, DictationDesktop{m_boxes.tree(), m_boxes.paste(), m_pages, m_keys, m_hotKeys, QGuiApplication::clipboard()},
            [] { return std::make_unique<SwellingMicrophone>(); }, &overlayTestClockMs);
        m_overlay = std::make_unique<DictationOverlay>(*m_engine, *m_dictation, m_shell);
        m_dictation->startWatching();
    }

    void cleanupTestCase()
    {
        m_overlay.reset();
        m_dictation.reset();
        m_engine.reset();
        m_boxes.stop();
    }

    // Whatever a test left running is ended, and the overlay is gone before the next.
    void cleanup()
    {
        Q_EMIT m_keys.dictationKeyChanged(false);
        Q_EMIT m_keys.escapePressed();
        m_dictation->hide(0);
        QTRY_VERIFY_WITH_TIMEOUT(!panelShown(), 3000);
        m_shell.sent.clear();
    }

    void aTakeShowsThePillAtTheCaretWhileTheFieldKeepsTheFocus_data()
    {
        QTest::addColumn<int>("windowTop");
        QTest::addColumn<bool>("above");
        QTest::newRow("mid-screen: above the caret") << 400 << true;
        QTest::newRow("at the top of the screen: below it") << 0 << false;
    }

    void aTakeShowsThePillAtTheCaretWhileTheFieldKeepsTheFocus()
    {
        QFETCH(int, windowTop);
        QFETCH(bool, above);
        QCOMPARE(command(QStringLiteral("move 300 %1").arg(windowTop)), QStringLiteral("moved"));
        focus(QStringLiteral("text"));
        const QString before = command(QStringLiteral("show text"));
        // WHEN the dictation key goes down: the pill shows at the caret, its bars moving with the voice
        Q_EMIT m_keys.dictationKeyChanged(true);
        QVERIFY(QTest::qWaitFor([&] { return m_dictation->anchor() && panelShown(); }, 5000));
        const QRect caret = *m_dictation->anchor();
        QTRY_COMPARE_WITH_TIMEOUT(panel()->geometry().size(), DictationOverlayPlacement::kPillSize, 2000);
        if (above)
            QCOMPARE(panel()->geometry().bottom() + 1, caret.top() - DictationOverlayPlacement::kCaretGap);
        else
            QCOMPARE(panel()->geometry().top(), caret.bottom() + 1 + DictationOverlayPlacement::kCaretGap);
        QVERIFY(visibleText("mainLine").startsWith(QStringLiteral("Listening")));
        const QList<qreal> firstBars = barHeights();
        // The voice starts 0.6 s into the take; the first take of a loaded run can take seconds more to draw it.
        QVERIFY(QTest::qWaitFor([&] { return barHeights() != firstBars && barHeights().constLast() > 3; }, 10000));
        // AND keys typed meanwhile still reach the field
        sendKey('k', true);
        sendKey('k', false);
        QTRY_COMPARE_WITH_TIMEOUT(command(QStringLiteral("show text")), before + QLatin1Char('k'), 3000);
        // WHEN the key comes up: transcribing, shimmering
        QTest::qWait(1200);
        release();
        QCOMPARE(child("shimmerLabel")->property("text").toString(), QStringLiteral("Transcribing…"));
        QVERIFY(child("shimmerBand")->isVisible());
        // AND when the text comes back it lands, and the pill says so
        m_dictation->received(QStringLiteral(" said"), m_dictation->take());
        QVERIFY(QTest::qWaitFor([&] { return m_dictation->phase().is(PhaseKind::inserted); }, 5000));
        QTRY_COMPARE_WITH_TIMEOUT(visibleText("mainLine"), QStringLiteral("Inserted"), 2000);
        QCOMPARE(visibleText("secondaryLine"), QStringLiteral("Ctrl+Alt+V to paste again"));
        QTRY_COMPARE_WITH_TIMEOUT(command(QStringLiteral("show text")), before + QStringLiteral("k said"), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(!panelShown(), 5000);
    }

    void whereTheTextCannotLandTheCardOffersCopy()
    {
        QCOMPARE(command(QStringLiteral("move 300 400")), QStringLiteral("moved"));
        focus(QStringLiteral("ignoring"));
        Q_EMIT m_keys.dictationKeyChanged(true);
        QVERIFY(QTest::qWaitFor([&] { return panelShown(); }, 5000));
        QTest::qWait(1500);
        release();
        m_dictation->received(QStringLiteral("Card words"), m_dictation->take());
        QVERIFY(QTest::qWaitFor([&] { return m_dictation->phase().is(PhaseKind::copyCard); }, 5000));
        // THEN the card stands centred low on the screen
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QTRY_COMPARE_WITH_TIMEOUT(panel()->geometry(),
                                  QRect(available.x() + (available.width() - 420) / 2,
                                        available.y() + available.height() - 28 - 190, 420, 190),
                                  2000);
        QTRY_VERIFY_WITH_TIMEOUT(child("cardCopy") && child("cardCopy")->isVisible(), 2000);
        QCOMPARE(child("cardText")->property("text").toString(), QStringLiteral("Card words"));
        // WHEN the user copied something else and then clicks Copy
        QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
        click(child("cardCopy"));
        // THEN the text is on the clipboard, and "Copied" shows at the caret for a moment
        QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), QStringLiteral("Card words"), 2000);
        QVERIFY(m_dictation->phase().is(PhaseKind::copied));
        QTRY_COMPARE_WITH_TIMEOUT(panel()->geometry().size(), DictationOverlayPlacement::kPillSize, 2000);
        QVERIFY(m_dictation->anchor());
        QCOMPARE(panel()->geometry().bottom() + 1, m_dictation->anchor()->top() - DictationOverlayPlacement::kCaretGap);
        QTRY_COMPARE_WITH_TIMEOUT(visibleText("mainLine"), QStringLiteral("Copied"), 2000);
        QVERIFY(panelShown());
        QTRY_VERIFY_WITH_TIMEOUT(!panelShown(), 5000);
    }

    void aLongWaitForTheTextShowsTheSlowLine()
    {
        focus(QStringLiteral("text"));
        Q_EMIT m_keys.dictationKeyChanged(true);
        QVERIFY(QTest::qWaitFor([&] { return panelShown(); }, 5000));
        QTest::qWait(1500);
        release();
        // WHEN no text has come back for 12 s
        overlayClockOffsetMs() += 12000;
        QTRY_COMPARE_WITH_TIMEOUT(visibleText("mainLine"), QStringLiteral("Taking a while · Esc to stop"), 3000);
        QVERIFY(!child("writingLabel")->isVisible());
        Q_EMIT m_keys.escapePressed();
        QVERIFY(m_dictation->phase().is(PhaseKind::cancelled));
        QTRY_COMPARE_WITH_TIMEOUT(visibleText("mainLine"), QStringLiteral("Cancelled"), 2000);
    }

private:
    void makeEngine()
    {
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        auto *scope = new ProviderScope(m_engine.get());
        scope->attachTo(m_engine.get());
        scope->overrideWith(authSessionSourceProvider, [](ProviderScope &) -> std::unique_ptr<AuthSessionSource> {
            return std::make_unique<ManualAuthSessionSource>(false);
        });
        scope->overrideWith(appConfigAccessProvider, [](ProviderScope &) -> std::unique_ptr<AppConfigAccess> {
            return std::make_unique<DefaultAppConfigAccess>();
        });
    }

    QString command(const QString &line) { return m_boxes.command(line); }

    // Gives the field the focus (from another, so that the accessibility bus tells of the change) and waits
    // until the bus has told of it.
    void focus(const QString &field)
    {
        for (const QString &name : {QStringLiteral("button"), field}) {
            QSignalSpy reported(&m_boxes.tree(), &AtspiAccessibleTree::focusReported);
            QCOMPARE(command(QStringLiteral("focus ") + name), QStringLiteral("focused"));
            QVERIFY(QTest::qWaitFor([&] { return !reported.isEmpty(); }, 5000));
        }
    }

    // The dictation key up after a take of more than a second: the take is written, and its audio sent.
    void release()
    {
        Q_EMIT m_keys.dictationKeyChanged(false);
        QVERIFY(m_dictation->phase().is(PhaseKind::writing));
        QTRY_VERIFY_WITH_TIMEOUT(child("writingLabel") && child("writingLabel")->isVisible(), 2000);
        QVERIFY(QTest::qWaitFor([&] { return !m_shell.methods().filter(QStringLiteral("dictationAudio")).isEmpty(); }, 5000));
    }

    FloatingPanel *panel() const { return m_overlay->panel(); }
    bool panelShown() const { return panel() && panel()->isVisible(); }
    // Through the items on screen: the bars made by a repeater are its siblings, not its children.
    QQuickItem *child(const char *name) const { return itemNamed(m_overlay->view(), QLatin1String(name)); }
    static QQuickItem *itemNamed(QQuickItem *item, QLatin1String name)
    {
        if (!item || item->objectName() == name)
            return item;
        const QList<QQuickItem *> children = item->childItems();
        for (QQuickItem *inner : children) {
            if (QQuickItem *found = itemNamed(inner, name))
                return found;
        }
        return nullptr;
    }
    QString visibleText(const char *name) const
    {
        QQuickItem *item = child(name);
        return item && item->isVisible() ? item->property("text").toString() : QString();
    }
    QList<qreal> barHeights() const
    {
        QList<qreal> heights;
        for (int bar = 0; bar < 10; ++bar) {
            QQuickItem *item = child(qPrintable(QStringLiteral("bar%1").arg(bar)));
            heights.append(item ? item->height() : -1);
        }
        return heights;
    }
    // A click as the pointer gives it, in the panel's window.
    void click(QQuickItem *item)
    {
        QVERIFY(item);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(panel(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    AccessibleTextBoxes m_boxes;
    RecordingDictationShell m_shell;
    FakeSettingsPages m_pages;
    FakeKeyWatch m_keys;
    FakeGlobalHotKeys m_hotKeys;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<Dictation> m_dictation;
    std::unique_ptr<DictationOverlay> m_overlay;
};

QTEST_MAIN(TestDictationOverlayX11)
#include "tst_dictation_overlay_x11.moc"
