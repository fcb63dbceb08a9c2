#include "features/tour/tour_controller.h"

#include "core/l10n/app_localizations.h"
#include "logging/exception_text.h"
#include "logging/log.h"
#include "preferences/preferences.h"

#include <QFuture>
#include <QPointer>
#include <QPromise>

#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <memory>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("Tour");
// The chip's fill moves with the timer; a frame's worth of steps keeps it smooth.
constexpr int kFrameMs = 16;

// The notes as they are once loaded, or none when the load fails or takes longer than `limit`: the map story
// then shows its sample rather than making the user wait.
QCoro::Task<QList<Note>> notesWithin(std::function<QCoro::Task<QList<Note>>()> load, std::chrono::milliseconds limit)
{
    auto promise = std::make_shared<QPromise<QList<Note>>>();
    promise->start();
    QFuture<QList<Note>> answer = promise->future();
    auto settle = [promise](const QList<Note> &notes) {
        if (promise->future().isFinished())
            return;
        promise->addResult(notes);
        promise->finish();
    };
    QTimer::singleShot(limit, [settle] { settle({}); });
    auto loading = [](std::function<QCoro::Task<QList<Note>>()> load, std::function<void(const QList<Note> &)> settle)
        -> QCoro::Task<> {
        QList<Note> notes;
        try {
            if (load) {
                auto task = load();
                notes = co_await std::move(task);
            }
        } catch (...) {
            logLine(kTag, QStringLiteral("notes for the map not loaded: ") + currentExceptionText());
        }
        settle(notes);
    };
    [[maybe_unused]] auto running = loading(std::move(load), settle);
    const QList<Note> notes = co_await answer;
    co_return notes;
}

} // namespace

TourController::TourController(QString entryPoint, bool autoPlay, TourDeps deps, QObject *parent)
    : QObject(parent)
    , m_entryPoint(tourEntryPoint(entryPoint))
    , m_autoPlay(autoPlay)
    , m_deps(std::move(deps))
{
    m_frames.setInterval(kFrameMs);
    connect(&m_frames, &QTimer::timeout, this, &TourController::tick);
}

double TourController::progress() const
{
    return std::clamp(double(m_elapsed) / double(kStoryMs), 0.0, 1.0);
}

void TourController::restore()
{
    Preferences *preferences = m_deps.preferences;
    // Without the mark the home screen would keep inviting; the rest of the opening waits for it.
    if (!preferences || !preferences->setBool(kTourOpenedKey, true)) {
        logLine(kTag, QStringLiteral("open mark not stored"));
        return;
    }
    setCurrent(tourStoryFromStored(preferences->getInt(kTourLastStoryKey)));
    m_deps.track(QStringLiteral("tour_open"), {{QStringLiteral("from"), m_entryPoint}, {QStringLiteral("at"), m_current + 1}});
    trackStory();
    if (m_autoPlay)
        startTimer();
}

void TourController::goTo(int index)
{
    if (index == m_current || index < 0 || index >= kTourStoryCount)
        return;
    setCurrent(index);
    trackStory();
    remember();
    if (m_autoPlay)
        startTimer();
}

void TourController::advance(bool automatic)
{
    if (!onLastStory()) {
        goTo(m_current + 1);
        return;
    }
    // On the last story the timer running out leaves the page as it is; only Done ends the tour.
    if (automatic)
        return;
    m_deps.track(QStringLiteral("tour_done"), {});
    if (m_deps.preferences && !m_deps.preferences->setInt(kTourLastStoryKey, 0))
        logLine(kTag, QStringLiteral("start position not stored"));
    m_frames.stop();
    // Taking the page off may end this object: nothing of it is touched afterwards.
    const auto pop = m_deps.pop;
    pop();
}

void TourController::close()
{
    m_deps.track(QStringLiteral("tour_close"), {{QStringLiteral("at"), m_current + 1}});
    remember();
    m_frames.stop();
    const auto pop = m_deps.pop;
    pop();
}

void TourController::tryIt()
{
    const TourStory story = tourStoryAt(m_current);
    m_deps.track(QStringLiteral("tour_try"), {{QStringLiteral("story"), tourStoryName(story)}});
    remember();
    m_frames.stop();
    // Navigating away may end this object: what follows works on a copy.
    const TourDeps deps = m_deps;
    switch (story) {
    case TourStory::record: {
        // The home screen has to be there before the shell is asked, or the request would find the tour; the
        // frame waited for is the one drawn after going there.
        auto request = deps.requestRecording;
        deps.afterNextFrame([request] {
            if (request)
                request();
        });
        deps.go(QStringLiteral("/"));
        return;
    }
    case TourStory::add:
        deps.go(QStringLiteral("/"));
        return;
    case TourStory::ask:
        deps.go(QStringLiteral("/chat"));
        return;
    case TourStory::translate:
        // In place of the tour, so that going back from translation returns to where the tour was opened.
        deps.pop();
        deps.push(QStringLiteral("/translate"));
        return;
    case TourStory::map: {
        [[maybe_unused]] auto opening = openMapStory();
        return;
    }
    }
}

QCoro::Task<> TourController::openMapStory()
{
    QPointer<TourController> self(this);
    auto waiting = notesWithin(m_deps.loadNotes, m_deps.notesWait);
    QList<Note> notes = co_await std::move(waiting);
    if (!self)
        co_return;
    QList<Note> withMap;
    for (const Note &note : notes) {
        if (m_deps.noteHasMap && m_deps.noteHasMap(note))
            withMap.append(note);
    }
    std::stable_sort(withMap.begin(), withMap.end(),
                     [](const Note &a, const Note &b) { return a.createdAt() > b.createdAt(); });
    const Note note = withMap.isEmpty() ? sampleNote() : withMap.constFirst();
    // The page goes first; what opens the map must not hold on to it.
    auto mounted = m_deps.rootNavigatorMounted;
    auto open = m_deps.openMap;
    const auto pop = m_deps.pop;
    pop();
    if (mounted && mounted() && open)
        open(note);
}

void TourController::hold()
{
    if (!m_running)
        return;
    m_elapsed = m_elapsedBefore + (m_deps.now() - m_runSince);
    m_elapsedBefore = m_elapsed;
    m_running = false;
    m_held = true;
    m_frames.stop();
}

void TourController::release()
{
    // A timer that ran out, or never ran, stays as it is.
    if (!m_held)
        return;
    m_held = false;
    if (!m_autoPlay)
        return;
    m_runSince = m_deps.now();
    m_running = true;
    m_frames.start();
}

void TourController::tick()
{
    if (!m_running)
        return;
    m_elapsed = std::min(kStoryMs, m_elapsedBefore + (m_deps.now() - m_runSince));
    emit progressChanged();
    if (m_elapsed < kStoryMs)
        return;
    m_running = false;
    m_frames.stop();
    advance(true);
}

Note TourController::sampleNote()
{
    const AppLocalizations &l10n = l10nForCurrentLocale();
    NoteFields fields;
    fields.id = QStringLiteral("tour-sample");
    fields.title = l10n.text(QStringLiteral("Tea shop — restock"), QStringLiteral("လက်ဖက်ဆိုင် — ကုန်ပြန်ဖြည့်"));
    fields.createdAt = Timestamp::now().toLocal();
    fields.updatedAt = fields.createdAt;
    fields.outline = {
        l10n.text(QStringLiteral("Order 20 boxes of tea leaf"), QStringLiteral("လက်ဖက်ခြောက် 20 ဘူး မှာရန်")),
        l10n.text(QStringLiteral("Call the supplier on Friday"), QStringLiteral("သောကြာနေ့ ပေးသွင်းသူကို ဖုန်းဆက်ရန်")),
        l10n.text(QStringLiteral("Update the price list"), QStringLiteral("ဈေးနှုန်းစာရင်း ပြင်ရန်")),
    };
    return Note(std::move(fields));
}

void TourController::trackStory()
{
    m_deps.track(QStringLiteral("tour_story"),
                 {{QStringLiteral("n"), m_current + 1}, {QStringLiteral("story"), tourStoryName(tourStoryAt(m_current))}});
}

void TourController::remember()
{
    // Not waited for by the caller's flow: a failure only leaves the stored position behind.
    if (m_deps.preferences && !m_deps.preferences->setInt(kTourLastStoryKey, m_current))
        logLine(kTag, QStringLiteral("position not stored"));
}

void TourController::startTimer()
{
    m_elapsedBefore = 0;
    m_elapsed = 0;
    m_held = false;
    m_runSince = m_deps.now();
    m_running = true;
    m_frames.start();
    emit progressChanged();
}

void TourController::setCurrent(int index)
{
    if (index == m_current)
        return;
    m_current = index;
    emit currentChanged();
}

} // namespace corvella
