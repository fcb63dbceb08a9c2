/*
 * Drives LoginScreenModel through its tour, its two sign-ins, the remembered address and the legal
 * links, with a fake clock and a fake controller in place of real ones. A sign-in started by a
 * test stops at the controller's gate, so the test can look at the running state, then emit opened
 * and wait for the result. Answers such as googleResult are plain fields that the fake reads when
 * it finishes. Each test builds its own Fixture, so counters and opened links start from zero.
 */
#include "fake_frame_clock.h"
#include "features/auth/login_controller.h"
#include "core/motion/motion_preference.h"
#include "features/auth/qml/login_screen_model.h"
#include "logging/log.h"

#include <QCoroSignal>
#include <QtTest>

using namespace corvella;

namespace {

// Holds each sign-in open until the test finishes it.
class Gate : public QObject
{
    Q_OBJECT
signals:
    // One emit resumes every sign-in waiting at that moment. The gate keeps no state, so an emit
    // with nobody waiting is lost and a later sign-in still waits.
    void opened();
};

class FakeLoginController : public LoginController
{
public:
    // Answers without waiting at the gate, so a restored address needs no emit.
    QCoro::Task<std::optional<QString>> restorePendingCode(QPointer<LoginScreenModel>) override
    {
        co_return restored;
    }
    // The arguments are taken by value because the coroutine outlives the call: after the co_await
    // a reference to the caller's string could dangle.
    QCoro::Task<std::optional<QString>> continueWithEmail(QString remembered, QPointer<LoginScreenModel> screen) override
    {
        ++emailCalls;
        emailGiven = remembered;
        if (screen)
            screen->setPending(LoginScreenModel::Email);
        co_await qCoro(&gate, &Gate::opened);
        // The screen may have been destroyed while the gate was closed. QPointer turns null in
        // that case, so it is tested again after the wait.
        if (screen)
            screen->setPending(LoginScreenModel::None);
        co_return emailResult;
    }
    // Unlike the e-mail path, this fake never touches the pending state, so the Google state that
    // the tests see is set by the model itself.
    QCoro::Task<std::optional<QString>> continueWithGoogle() override
    {
        ++googleCalls;
        co_await qCoro(&gate, &Gate::opened);
        // An empty result means success and a text is the failure to show. For e-mail the meaning
        // differs: the text is the address to remember, and empty stands for a dismissed sheet.
        co_return googleResult;
    }

    Gate gate;
    std::optional<QString> restored;
    std::optional<QString> emailResult;
    std::optional<QString> googleResult;
    QString emailGiven;
    int emailCalls = 0;
    int googleCalls = 0;
};

// Members are destroyed in reverse order, so the model, declared last, goes before the clock,
// controller and motion preference it was attached to.
struct Fixture
{
    FakeFrameClock clock;
    FakeLoginController controller;
    MotionPreference motion{false};
    QList<QUrl> opened;
    bool openerAnswer = true;
    LoginScreenModel model;

    explicit Fixture(bool reduced = false)
    {
        motion.setReduced(reduced);
        // The opener captures this, so the fixture must stay where it was built. It reads
        // openerAnswer on each call, which lets a test change the answer after attaching.
        model.attach(LoginScreenModel::Deps{clock, controller, motion, nullptr, [this](const QUrl &url) {
                                                opened.append(url);
                                                return openerAnswer;
                                            }});
        model.setWebBaseUrl(QStringLiteral("https://corvella.example"));
    }
};

} // namespace

class TestLoginScreenModel : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function. Running pending events here keeps leftovers of
    // one test out of the next.
    void init() { QCoreApplication::processEvents(); }
    void tourStartsOnStart();
    void reducedMotionShowsNoProgress();
    void googleRunsAloneAndShowsItsFailure();
    void googleSuccessLeavesNoError();
    void googleDoesNotStopTheTour();
    void emailSheetStopsTheTourAndClearsTheError();
    void emailRemembersTheAddress();
    void restoredAddressIsRemembered();
    void legalLinksGoThroughTheOpener_data();
    void legalLinksGoThroughTheOpener();
    void refusedLegalLinkIsLogged();
};

void TestLoginScreenModel::tourStartsOnStart()
{
    Fixture f;
    QCOMPARE(f.model.featureIndex(), 0);
    f.model.start();
    // 3500 on the fake clock is enough for one step of the tour and too little for two, so the
    // index is exactly 1.
    f.clock.advance(3500);
    QCOMPARE(f.model.featureIndex(), 1);
    f.model.selectFeature(4);
    QCOMPARE(f.model.featureIndex(), 4);
    // Picking a feature by hand ends the tour, and with it the progress value.
    QVERIFY(!f.model.touring());
    QVERIFY(!f.model.tourProgress().isValid());
}

void TestLoginScreenModel::reducedMotionShowsNoProgress()
{
    Fixture f(true);
    f.model.start();
    QVERIFY(!f.model.touring());
    QVERIFY(!f.model.tourProgress().isValid());
    // This is well over the 3500 that moves a running tour, so an index still at 0 shows that
    // reduced motion keeps it from starting.
    f.clock.advance(10000);
    QCOMPARE(f.model.featureIndex(), 0);
}

void TestLoginScreenModel::googleRunsAloneAndShowsItsFailure()
{
    Fixture f;
    f.model.start();
    // An old error is planted so that the test can see a new sign-in clear it.
    f.model.setError(QStringLiteral("old failure"));
    f.controller.googleResult = QStringLiteral("Google sign-in didn't finish. Try again, or use your email.");

    // WHEN Google sign-in starts
    f.model.continueWithGoogle();
    // THEN it runs alone: the old text is gone and neither pill starts another sign-in
    QCOMPARE(f.model.pending(), LoginScreenModel::Google);
    QVERIFY(f.model.error().isEmpty());
    // Both calls arrive while Google is pending, so neither may reach the controller: its counts
    // stay at one and zero.
    f.model.continueWithGoogle();
    f.model.openEmailSheet();
    QCOMPARE(f.controller.googleCalls, 1);
    QCOMPARE(f.controller.emailCalls, 0);

    // WHEN it fails
    emit f.controller.gate.opened();
    // The result may arrive through the event loop, so QTRY_COMPARE keeps processing events until
    // the state matches or its timeout ends.
    QTRY_COMPARE(f.model.pending(), LoginScreenModel::None);
    QCOMPARE(f.model.error(), QStringLiteral("Google sign-in didn't finish. Try again, or use your email."));

    // AND the e-mail sheet opens, the text disappears
    f.model.openEmailSheet();
    QVERIFY(f.model.error().isEmpty());
    // Releases the e-mail request opened just above, so it does not stay suspended at the gate.
    emit f.controller.gate.opened();
}

void TestLoginScreenModel::googleSuccessLeavesNoError()
{
    Fixture f;
    f.model.start();
    f.model.continueWithGoogle();
    emit f.controller.gate.opened();
    QTRY_COMPARE(f.model.pending(), LoginScreenModel::None);
    QVERIFY(f.model.error().isEmpty());
}

void TestLoginScreenModel::googleDoesNotStopTheTour()
{
    Fixture f;
    f.model.start();
    f.model.continueWithGoogle();
    QVERIFY(f.model.touring());
    emit f.controller.gate.opened();
}

void TestLoginScreenModel::emailSheetStopsTheTourAndClearsTheError()
{
    Fixture f;
    f.model.start();
    f.model.setError(QStringLiteral("Google failed"));
    f.model.openEmailSheet();
    QVERIFY(!f.model.touring());
    QVERIFY(f.model.error().isEmpty());
    QCOMPARE(f.controller.emailCalls, 1);
    // While the code request runs both pills are off.
    QVERIFY(f.model.signInRunning());
    // Google must be refused while the e-mail request waits at the gate, as e-mail is refused
    // during Google.
    f.model.continueWithGoogle();
    QCOMPARE(f.controller.googleCalls, 0);
    emit f.controller.gate.opened();
    QTRY_VERIFY(!f.model.signInRunning());
}

void TestLoginScreenModel::emailRemembersTheAddress()
{
    Fixture f;
    f.model.start();
    f.controller.emailResult = QStringLiteral("ma@corvella.example");
    f.model.openEmailSheet();
    emit f.controller.gate.opened();
    QTRY_COMPARE(f.model.rememberedEmail(), QStringLiteral("ma@corvella.example"));
    // The next sheet opens with it; a dismissed sheet keeps it.
    f.controller.emailResult.reset();
    // emailGiven is what the model handed over for this second sheet, so it proves the address was
    // passed on and not just stored.
    f.model.openEmailSheet();
    QCOMPARE(f.controller.emailGiven, QStringLiteral("ma@corvella.example"));
    emit f.controller.gate.opened();
    QTRY_VERIFY(!f.model.signInRunning());
    QCOMPARE(f.model.rememberedEmail(), QStringLiteral("ma@corvella.example"));
}

void TestLoginScreenModel::restoredAddressIsRemembered()
{
    Fixture f;
    // Set before start, which is the call that asks the controller for a pending address.
    f.controller.restored = QStringLiteral("restored@corvella.example");
    f.model.start();
    QTRY_COMPARE(f.model.rememberedEmail(), QStringLiteral("restored@corvella.example"));
}

void TestLoginScreenModel::legalLinksGoThroughTheOpener_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("addresses");
    const QStringList both{QStringLiteral("https://corvella.example/terms"),
                           QStringLiteral("https://corvella.example/privacy")};
    QTest::newRow("en") << QStringLiteral("en") << both;
    QTest::newRow("my") << QStringLiteral("my") << both;
}

void TestLoginScreenModel::legalLinksGoThroughTheOpener()
{
    QFETCH(QString, language);
    QFETCH(QStringList, addresses);
    Fixture f;
    QStringList found;
    for (const QVariant &piece : f.model.legalPieces(language, f.model.webBaseUrl())) {
        const QVariantMap map = piece.toMap();
        // Pieces of any other kind than plain are links and carry an address. Their order matters,
        // since the list is compared whole.
        if (map.value(QStringLiteral("kind")) != QLatin1String("plain"))
            found << map.value(QStringLiteral("address")).toString();
    }
    // Also guards the steps below: a mismatch ends the test here, before the links are opened.
    QCOMPARE(found, addresses);
    for (const QString &address : found)
        f.model.openLegal(address);
    QCOMPARE(f.opened, (QList<QUrl>{QUrl(addresses[0]), QUrl(addresses[1])}));
}

void TestLoginScreenModel::refusedLegalLinkIsLogged()
{
    Fixture f;
    QStringList lines;
    // The sink is global and refers to the local list, so it must be removed before the function
    // returns.
    setLogSink([&lines](const QString &line) { lines << line; });
    f.openerAnswer = false;
    f.model.openLegal(QStringLiteral("https://corvella.example/terms"));
    // An address that is not a web page never reaches the opener.
    f.model.openLegal(QStringLiteral("file:///etc/passwd"));
    // Reset before the first check, because a failing QCOMPARE returns at once and would leave the
    // sink pointing at a dead list.
    setLogSink({});
    // The opener records an address before refusing it, so the one entry is the terms page. Both
    // attempts are still logged as failures, which gives two lines below.
    QCOMPARE(f.opened.size(), 1);
    const QStringList failures = lines.filter(QStringLiteral("[Login] open legal link failed: "));
    QCOMPARE(failures.size(), 2);
}

QTEST_GUILESS_MAIN(TestLoginScreenModel)
#include "tst_login_screen_model.moc"
