#include "e2e_phases.h"

#include "core/config/env.h"
#include "e2e_sound.h"
#include "e2e_ui.h"
#include "main/app_entry.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <cstdio>

namespace corvella::e2e {

namespace {

const QString kEmail = QStringLiteral("ada@example.com");

void say(const QString &line)
{
    const QByteArray bytes = (QStringLiteral("[e2e] ") + line + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

// Where screens are kept for a person looking into a failure; none unless asked for.
void keepScreen(const Ui &ui, const QString &name)
{
    const QString folder = qEnvironmentVariable("CORVELLA_E2E_SCREENS");
    if (!folder.isEmpty())
        ui.saveScreen(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// The newest sign-in code the stand-in mailed to the address.
QString latestCode(const QString &email)
{
    QFile outbox(QDir(qEnvironmentVariable("CORVELLA_E2E_BACKEND_DATA")).filePath(QStringLiteral("mail/outbox.jsonl")));
    if (!outbox.open(QIODevice::ReadOnly))
        return {};
    QString code;
    for (const QByteArray &line : outbox.readAll().split('\n')) {
        const QJsonObject sent = QJsonDocument::fromJson(line).object();
        if (sent.value(QStringLiteral("to")).toString() == email)
            code = sent.value(QStringLiteral("code")).toString();
    }
    return code;
}

void signIn(const Ui &ui)
{
    say(QStringLiteral("the login screen shows"));
    ui.waitFor(QStringLiteral("LoginScreen"), 60000);
    keepScreen(ui, QStringLiteral("01-login"));
    ui.click(QStringLiteral("login-email-toggle"));
    QQuickItem *field = ui.waitFor(QStringLiteral("login-email-field"));
    ui.click(field);
    ui.waitUntil([&] { return field->hasActiveFocus(); }, 5000, QStringLiteral("the e-mail field takes no focus"));
    ui.type(kEmail);
    ui.click(QStringLiteral("login-send-code"));
    say(QStringLiteral("a code was asked for"));
    QString code;
    ui.waitUntil([&] { return !(code = latestCode(kEmail)).isEmpty(); }, 20000, QStringLiteral("no code was mailed"));
    // The code boxes take the typing: the field behind them has the focus when the screen opens.
    ui.waitFor(QStringLiteral("OtpScreen"));
    ui.waitFor(QStringLiteral("otp-box-0"));
    QTest::qWait(300);
    ui.type(code);
    ui.waitUntil([&] { return ui.find(QStringLiteral("ShellScreen")) != nullptr; }, 30000,
                 QStringLiteral("the shell does not show after the code; showing:\n") + ui.describe());
    say(QStringLiteral("signed in: the shell shows"));
    keepScreen(ui, QStringLiteral("02-shell"));
}

// The sidebar's Notes row's count as it shows; empty when it shows none.
QString notesCount(const Ui &ui)
{
    QQuickItem *row = ui.find(QStringLiteral("sideNavRow:notes"));
    return row ? row->property("entry").toMap().value(QStringLiteral("count")).toString() : QString();
}

// Where the sidebar's record button ends and its "+" begins, in the window.
QString recordSlotGeometry(const Ui &ui)
{
    QQuickItem *slot = ui.find(QStringLiteral("recordSlot"));
    QQuickItem *plus = ui.find(QStringLiteral("captureMenuButton"));
    if (!slot || !plus)
        return QStringLiteral("the record button or the \"+\" is not shown");
    return QStringLiteral("the button ends at %1, the \"+\" begins at %2")
        .arg(slot->mapToScene(QPointF(slot->width(), 0)).x())
        .arg(plus->mapToScene(QPointF(0, 0)).x());
}

bool recordSlotBesideCapture(const Ui &ui)
{
    QQuickItem *slot = ui.find(QStringLiteral("recordSlot"));
    QQuickItem *plus = ui.find(QStringLiteral("captureMenuButton"));
    return slot && plus && slot->mapToScene(QPointF(slot->width(), 0)).x() <= plus->mapToScene(QPointF(0, 0)).x();
}

// A new account's first-run set-up puts the welcome note in the list the home screen shows.
void seeTheWelcomeNote(const Ui &ui)
{
    ui.waitForText(QStringLiteral("Welcome to your notes"), 20000);
    say(QStringLiteral("the welcome note shows"));
}

// Records the sentence for five seconds and finishes, as a person does with the sidebar's button and the
// recording bar's Finish; the saved note opens, and the sidebar counts it at once.
void recordANote(const Ui &ui, SourceFeeder &feeder)
{
    ui.click(QStringLiteral("recordSlot"));
    ui.waitUntil([&] {
        if (QQuickItem *prime = ui.find(QStringLiteral("micPrimeContinue")))
            ui.click(prime);
        return ui.find(QStringLiteral("dock-finish")) != nullptr;
    }, 20000, QStringLiteral("the recording bar does not show; showing:\n") + ui.describe());
    QFile speech(qEnvironmentVariable("CORVELLA_E2E_SPEECH"));
    if (!speech.open(QIODevice::ReadOnly))
        fail(QStringLiteral("the test speech cannot be read"));
    feeder.say(speech.readAll());
    say(QStringLiteral("recording the sentence"));
    keepScreen(ui, QStringLiteral("03-recording"));
    QTest::qWait(5000);
    ui.click(QStringLiteral("dock-finish"));
    // "Finish Recording?": Finish, once the dialog has come in (a press during its entrance misses it).
    QQuickItem *confirm = ui.waitFor(QStringLiteral("confirmButton"));
    QTest::qWait(800);
    ui.click(confirm);
    say(QStringLiteral("finished after 5 s"));
    ui.waitFor(QStringLiteral("notePagePlayerBar"), 60000);
    say(QStringLiteral("the note page opens"));
    keepScreen(ui, QStringLiteral("04-note"));
    ui.waitUntil([&] { return notesCount(ui) == QLatin1String("2"); }, 10000,
                 QStringLiteral("the sidebar's Notes count reads \"%1\", not 2").arg(notesCount(ui)));
    say(QStringLiteral("the sidebar counts the welcome note and the new one"));
    ui.waitUntil([&] { return recordSlotBesideCapture(ui); }, 5000,
                 QStringLiteral("the record button still reaches under the \"+\": ") + recordSlotGeometry(ui));
    say(QStringLiteral("the record button gives the \"+\" its room back"));
}

// Transcribes the note as a person does from its page: the refinement picker asks how, a person keeps the
// words as they were said ("Keep Original") and submits; then the sentence's words show on the page.
void transcribeTheNote(const Ui &ui)
{
    ui.click(QStringLiteral("transcribeButton"));
    QQuickItem *submit = ui.waitFor(QStringLiteral("refinementSubmit"), 15000);
    say(QStringLiteral("the refinement picker opens"));
    // Pressed during its entrance a row may miss the press, as the dialog's button does.
    QTest::qWait(600);
    keepScreen(ui, QStringLiteral("05-refinement-picker"));
    if (!submit->isEnabled())
        ui.click(QStringLiteral("style_keep-original"));
    ui.waitUntil([&] { return submit->isEnabled(); }, 5000,
                 QStringLiteral("the picker's submit stays disabled; showing:\n") + ui.describe());
    ui.click(submit);
    ui.waitUntil([&] { return ui.find(QStringLiteral("refinementPicker")) == nullptr; }, 5000,
                 QStringLiteral("the picker stays open after its submit"));
    say(QStringLiteral("submitted with Keep Original"));
    ui.waitUntil([&] { return ui.findText(QStringLiteral("forward")) != nullptr; }, 180000,
                 QStringLiteral("the words do not show on the note page; showing:\n") + ui.describe());
    say(QStringLiteral("the note page shows the words"));
    keepScreen(ui, QStringLiteral("06-transcribed"));
}

// Presses Play: the position starts to move and sound reaches the speakers.
void playTheNote(const Ui &ui)
{
    QQuickItem *bar = ui.waitFor(QStringLiteral("notePagePlayerBar"));
    QObject *model = bar->property("model").value<QObject *>();
    if (!model)
        fail(QStringLiteral("the player bar has no model"));
    SinkListener speakers;
    if (!speakers.start())
        fail(QStringLiteral("the speakers cannot be listened to (parec)"));
    QTest::qWait(300);
    speakers.loudestSinceLastCall();
    // The page docks the player in its ask bar: its chip plays; a bar of its own has a Play button.
    const auto playControl = [&] {
        for (const QString &name : {QStringLiteral("dockPlayChip"), QStringLiteral("playButton"), QStringLiteral("miniPlayButton")}) {
            if (QQuickItem *control = ui.find(name))
                return control;
        }
        fail(QStringLiteral("no Play shows; showing:\n") + ui.describe());
    };
    ui.click(playControl());
    // The take opens with the moment of silence before the sentence: the position starts to move, and the
    // sentence is heard as soon as the position reaches it. The first Play builds the player's pipeline, which
    // now and then takes over a second on a machine running the whole suite. That the first Play of a take
    // loaded seconds before starts at its pace is held by the player's own tests.
    ui.waitUntil([&] { return model->property("positionMs").toDouble() > 0; }, 3000,
                 QStringLiteral("the position does not move within 3 s of Play"));
    // How long the silence before the sentence lasts depends on how soon the sentence reached the microphone
    // after the recording began, which a busy machine delays: the whole take is listened to, and a second more.
    // What the speakers' monitor gives comes behind the position, well over a second behind on a busy machine,
    // and the take can run past the length the page shows: listening lasts until the take has played out and
    // the monitor has given as much sound as was played.
    const double from = model->property("positionMs").toDouble();
    const qint64 heardBefore = speakers.heardMs();
    double reached = from;
    int loudest = 0;
    const auto listenedToAll = [&] {
        reached = std::max(reached, model->property("positionMs").toDouble());
        return !model->property("isPlaying").toBool() && speakers.heardMs() - heardBefore >= qint64(reached - from) + 1000;
    };
    QTest::qWaitFor([&] {
        loudest = std::max(loudest, speakers.loudestSinceLastCall());
        return loudest > 1000 || listenedToAll();
    }, 60000);
    if (loudest <= 1000) {
        fail(QStringLiteral("playing, the speakers stay silent: played from %1 ms to %2 ms, %3 ms heard, the loudest "
                            "sample heard is %4")
                 .arg(from)
                 .arg(reached)
                 .arg(speakers.heardMs() - heardBefore)
                 .arg(loudest));
    }
    say(QStringLiteral("playing: the position moves and the speakers sound"));
    if (model->property("isPlaying").toBool())
        ui.click(playControl());
}

// Searches a word of the sentence from the palette, as a person does, and finds the note among its rows by
// its title; the row that offers a search by meaning repeats the word, so it does not count.
void searchTheNote(const Ui &ui)
{
    ui.key(Qt::Key_K, Qt::ControlModifier);
    QQuickItem *field = ui.waitFor(QStringLiteral("paletteField"));
    ui.waitUntil([&] { return field->hasActiveFocus(); }, 5000, QStringLiteral("the palette's field takes no focus"));
    ui.type(QStringLiteral("meters"));
    const auto noteRow = [&] {
        for (QQuickItem *row : ui.findAll(QStringLiteral("paletteRow"))) {
            QObject *entry = row->parentItem();
            if (entry && entry->property("label").toString().contains(QStringLiteral("forward"), Qt::CaseInsensitive))
                return true;
        }
        return false;
    };
    ui.waitUntil(noteRow, 20000, QStringLiteral("searching \"meters\" finds no note"));
    say(QStringLiteral("searching a word finds the note"));
    keepScreen(ui, QStringLiteral("07-search"));
    // The last row searches by meaning: Enter on it opens the search with the words typed.
    const int rows = ui.findAll(QStringLiteral("paletteRow")).size();
    for (int i = 0; i < rows + 1; ++i)
        ui.key(Qt::Key_Down);
    ui.key(Qt::Key_Return);
    ui.waitUntil([&] { return ui.find(QStringLiteral("paletteField")) == nullptr; }, 5000,
                 QStringLiteral("Enter does not close the palette"));
    ui.waitFor(QStringLiteral("SearchScreen"), 5000);
    say(QStringLiteral("Enter on the search by meaning opens the search"));
    ui.key(Qt::Key_Escape);
}

int runSteps(QGuiApplication &application, QQmlApplicationEngine &engine, const QString &phase, SourceFeeder &feeder)
{
    Ui ui(engine);
    try {
        if (phase == QLatin1String("first")) {
            signIn(ui);
            seeTheWelcomeNote(ui);
            recordANote(ui, feeder);
            transcribeTheNote(ui);
            playTheNote(ui);
            searchTheNote(ui);
        } else {
            ui.waitFor(QStringLiteral("ShellScreen"), 60000);
            say(QStringLiteral("the next start opens signed in"));
            // The brand mark is drawn with the sidebar's first frame, not seconds after it.
            ui.waitUntil([&] {
                QQuickItem *logo = ui.find(QStringLiteral("sideNavLogoImage"));
                return logo && logo->property("status").toInt() == 1;
            }, 500, QStringLiteral("the sidebar's brand mark is not drawn (no room, or its image did not load)"));
            say(QStringLiteral("with the sidebar's brand mark"));
            // The first-run set-up ran once: no second welcome note.
            ui.waitUntil([&] { return notesCount(ui) == QLatin1String("2"); }, 20000,
                         QStringLiteral("the sidebar's Notes count reads \"%1\", not 2").arg(notesCount(ui)));
            say(QStringLiteral("with the welcome note and the note recorded before"));
        }
        if (!qEnvironmentVariableIsEmpty("CORVELLA_E2E_EXPLORE")) {
            QTest::qWait(3000);
            keepScreen(ui, QStringLiteral("explore"));
            say(ui.describe());
        }
        // Quitting as a person does: the keys, then the same way out as closing the window.
        say(QStringLiteral("Ctrl+Q"));
        QObject::connect(&application, &QGuiApplication::aboutToQuit, [] { say(QStringLiteral("the app quits")); });
        ui.key(Qt::Key_Q, Qt::ControlModifier);
        QTimer::singleShot(15000, &application, [] {
            say(QStringLiteral("Ctrl+Q did not quit within 15 s"));
            QCoreApplication::exit(3);
        });
        return 0;
    } catch (const StepFailed &failure) {
        say(QStringLiteral("FAILED: ") + QString::fromStdString(failure.what()));
        keepScreen(ui, QStringLiteral("failed-") + phase);
        return 1;
    }
}

} // namespace

int runAppPhase(int argc, char **argv, const QString &phase)
{
    QGuiApplication application(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Corvella"));
    QGuiApplication::setApplicationName(QStringLiteral("Corvella"));
    QGuiApplication::setDesktopFileName(Env::bundleId());
    SourceFeeder feeder(qEnvironmentVariable("CORVELLA_E2E_SOURCE_FIFO"));
    feeder.start();
    QQmlApplicationEngine engine;
    appMain(engine);
    int failed = 0;
    QTimer::singleShot(0, &application, [&] {
        failed = runSteps(application, engine, phase, feeder);
        if (failed)
            QCoreApplication::exit(failed);
    });
    const int code = application.exec();
    feeder.stop();
    return failed ? failed : code;
}

} // namespace corvella::e2e
