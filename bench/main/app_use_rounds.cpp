#include "app_use_rounds.h"

#include "core/config/env.h"
#include "e2e_ui.h"
#include "main/app_entry.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QTimer>

#include <cstdio>

namespace corvella::bench {

namespace {

using e2e::Ui;

void sayProgress(const QString &line)
{
    const QByteArray bytes = (QStringLiteral("[use] ") + line + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

// A figure of this process's /proc status in KiB ("VmRSS", "VmHWM"); 0 when it cannot be read.
qint64 statusKib(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

void printFigures(const QByteArray &what)
{
    std::printf("corvella-use %s rss_kib=%lld peak_rss_kib=%lld\n", what.constData(),
                static_cast<long long>(statusKib("VmRSS")), static_cast<long long>(statusKib("VmHWM")));
    std::fflush(stdout);
}

QString notesCount(const Ui &ui)
{
    QQuickItem *row = ui.find(QStringLiteral("sideNavRow:notes"));
    return row ? row->property("entry").toMap().value(QStringLiteral("count")).toString() : QString();
}

// The palette open with its field focused, the query typed.
QQuickItem *paletteWith(const Ui &ui, const QString &query)
{
    ui.key(Qt::Key_K, Qt::ControlModifier);
    QQuickItem *field = ui.waitFor(QStringLiteral("paletteField"));
    ui.waitUntil([&] { return field->hasActiveFocus(); }, 5000, QStringLiteral("the palette's field takes no focus"));
    ui.type(query);
    return field;
}

// The palette's row whose entry's label holds the text; null when none shows.
QQuickItem *paletteRowWith(const Ui &ui, const QString &label)
{
    for (QQuickItem *row : ui.findAll(QStringLiteral("paletteRow"))) {
        QObject *entry = row->parentItem();
        if (entry && entry->property("label").toString().contains(label, Qt::CaseInsensitive))
            return row;
    }
    return nullptr;
}

void closePalette(const Ui &ui)
{
    ui.key(Qt::Key_Escape);
    ui.waitUntil([&] { return ui.find(QStringLiteral("paletteField")) == nullptr; }, 5000,
                 QStringLiteral("Escape does not close the palette"));
}

// Finds the note in the palette by the last word of its title and opens its page. The rows settle first:
// the device's matches come in after the first rows, and a press on a row that moves misses it.
void openNote(const Ui &ui, const QString &title)
{
    paletteWith(ui, title.section(QLatin1Char(' '), -1));
    QQuickItem *row = nullptr;
    ui.waitUntil([&] { return (row = paletteRowWith(ui, title)) != nullptr; }, 20000,
                 QStringLiteral("the palette does not find \"%1\"").arg(title));
    QTest::qWait(300);
    ui.waitUntil([&] {
        if (QQuickItem *settled = paletteRowWith(ui, title))
            ui.click(settled);
        QQuickItem *shown = ui.find(QStringLiteral("noteTitle"));
        return shown && shown->property("text").toString() == title;
    }, 20000, QStringLiteral("the page of \"%1\" does not show; showing:\n%2").arg(title, ui.describe()));
}

// Closes the open note with the page's back shortcut, as a person going through notes with the keyboard
// does; pressed again while the page has not gone, since a press while it still comes in is not taken.
void closeNote(const Ui &ui, const QString &title)
{
    const auto gone = [&] {
        QQuickItem *shown = ui.find(QStringLiteral("noteTitle"));
        return !shown || shown->property("text").toString() != title;
    };
    QElapsedTimer clock;
    clock.start();
    while (!gone() && clock.elapsed() < 10000) {
        ui.key(Qt::Key_BracketLeft, Qt::ControlModifier);
        if (QTest::qWaitFor(gone, 1000))
            break;
    }
    if (!gone())
        e2e::fail(QStringLiteral("the page of \"%1\" does not close; showing:\n%2").arg(title, ui.describe()));
}

void search(const Ui &ui, const QString &words, const QString &anyTitle)
{
    paletteWith(ui, words);
    ui.waitUntil([&] { return paletteRowWith(ui, anyTitle) != nullptr; }, 20000,
                 QStringLiteral("searching \"%1\" finds no note").arg(words));
    closePalette(ui);
}

QQuickItem *playControl(const Ui &ui)
{
    // A recording that is only in the cloud shows a chip that fetches it and plays.
    for (const QString &name : {QStringLiteral("dockPlayChip"), QStringLiteral("playButton"), QStringLiteral("miniPlayButton"),
                                QStringLiteral("dockCloudChip")}) {
        if (QQuickItem *control = ui.find(name))
            return control;
    }
    return nullptr;
}

// Plays the open note's recording for the time given and pauses it.
void play(const Ui &ui, int ms)
{
    QQuickItem *bar = ui.waitFor(QStringLiteral("notePagePlayerBar"), 20000);
    QObject *model = bar->property("model").value<QObject *>();
    if (!model)
        e2e::fail(QStringLiteral("the player bar has no model"));
    QQuickItem *control = nullptr;
    ui.waitUntil([&] { return (control = playControl(ui)) != nullptr; }, 20000,
                 QStringLiteral("no Play shows; showing:\n") + ui.describe());
    // A recording on the device is opened in the player after the page shows, and Play does nothing before:
    // a person presses it once its length shows.
    if (control->objectName() != QLatin1String("dockCloudChip"))
        ui.waitUntil([&] { return model->property("durationMs").toDouble() > 0; }, 20000, QStringLiteral("the recording does not open"));
    ui.click(control);
    // A press on the dock's chips does not always reach them in the offscreen window: then the chip's own
    // action is taken. A press that did reach them shows as a fetch or as playing, even while the position
    // still stands at 0 (the output's first samples can take seconds on a busy processor): taking the action
    // then as well would toggle the playing note back to paused, and its position would never move.
    const bool started = QTest::qWaitFor([&] {
        return model->property("fetch").toString() != QLatin1String("idle") || model->property("isPlaying").toBool()
            || model->property("positionMs").toDouble() > 0;
    }, 2000);
    if (!started) {
        QMetaObject::invokeMethod(model, control->objectName() == QLatin1String("dockCloudChip") ? "downloadAndPlay"
                                                                                               : "togglePlay");
    }
    const auto stateText = [&] {
        return QStringLiteral("fetch \"%1\", progress %2, error \"%3\", view \"%4\", file \"%5\", length %6 ms")
            .arg(model->property("fetch").toString(), model->property("fetchProgress").toString(),
                 model->property("fetchError").toString(), model->property("view").toString(),
                 model->property("audioPath").toString(), model->property("durationMs").toString());
    };
    if (!QTest::qWaitFor([&] { return model->property("positionMs").toDouble() > 0; }, 30000))
        e2e::fail(QStringLiteral("the position does not move after Play: ") + stateText());
    QTest::qWait(ms);
    if (model->property("isPlaying").toBool())
        QMetaObject::invokeMethod(model, "togglePlay");
    ui.waitUntil([&] { return !model->property("isPlaying").toBool(); }, 5000, QStringLiteral("the note does not pause"));
}

void oneRound(const Ui &ui, const UseScript &script)
{
    for (const QString &title : script.titles) {
        openNote(ui, title);
        closeNote(ui, title);
    }
    for (const QString &words : script.searches)
        search(ui, words, script.titles.value(0).section(QLatin1Char(' '), 0, 1));
    for (int i = 0; i < script.playedNotes; ++i) {
        openNote(ui, script.titles.at(i));
        play(ui, script.playMs);
        closeNote(ui, script.titles.at(i));
    }
}

// Lets what a round left behind settle (animations end, deferred deletes run, the JavaScript heap is
// collected as it would be in a while anyway) before its memory is read.
void settle(QQmlApplicationEngine &engine)
{
    QTest::qWait(1500);
    engine.collectGarbage();
    QTest::qWait(500);
}

int runScript(QQmlApplicationEngine &engine, const UseScript &script)
{
    Ui ui(engine);
    try {
        ui.waitFor(QStringLiteral("ShellScreen"), 60000);
        const QString expected = QString::number(script.listedNotes);
        ui.waitUntil([&] { return notesCount(ui) == expected; }, 60000,
                     QStringLiteral("the sidebar's Notes count reads \"%1\", not %2").arg(notesCount(ui), expected));
        sayProgress(QStringLiteral("signed in, the notes have arrived"));
        printFigures("startup");
        for (int round = 1; round <= script.rounds; ++round) {
            oneRound(ui, script);
            settle(engine);
            printFigures("round=" + QByteArray::number(round));
            sayProgress(QStringLiteral("round %1 done").arg(round));
        }
        ui.key(Qt::Key_Q, Qt::ControlModifier);
        QTimer::singleShot(15000, qApp, [] {
            sayProgress(QStringLiteral("Ctrl+Q did not quit within 15 s"));
            QCoreApplication::exit(3);
        });
        return 0;
    } catch (const e2e::StepFailed &failure) {
        sayProgress(QStringLiteral("FAILED: ") + QString::fromStdString(failure.what()));
        return 1;
    }
}

} // namespace

int runAppUse(int argc, char **argv, const UseScript &script)
{
    QGuiApplication application(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Corvella"));
    QGuiApplication::setApplicationName(QStringLiteral("Corvella"));
    QGuiApplication::setDesktopFileName(Env::bundleId());
    QQmlApplicationEngine engine;
    appMain(engine);
    int failed = 0;
    QTimer::singleShot(0, &application, [&] {
        failed = runScript(engine, script);
        if (failed)
            QCoreApplication::exit(failed);
    });
    const int code = application.exec();
    return failed ? failed : code;
}

QString useScriptText(const UseScript &script)
{
    const QJsonObject object{{"titles", QJsonArray::fromStringList(script.titles)},
                             {"listed", script.listedNotes},
                             {"searches", QJsonArray::fromStringList(script.searches)},
                             {"played", script.playedNotes},
                             {"play_ms", script.playMs},
                             {"rounds", script.rounds}};
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

UseScript useScriptFromText(const QString &text)
{
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    UseScript script;
    for (const QJsonValue &title : object.value(QStringLiteral("titles")).toArray())
        script.titles << title.toString();
    for (const QJsonValue &words : object.value(QStringLiteral("searches")).toArray())
        script.searches << words.toString();
    script.listedNotes = object.value(QStringLiteral("listed")).toInt();
    script.playedNotes = object.value(QStringLiteral("played")).toInt();
    script.playMs = object.value(QStringLiteral("play_ms")).toInt();
    script.rounds = object.value(QStringLiteral("rounds")).toInt();
    return script;
}

} // namespace corvella::bench
