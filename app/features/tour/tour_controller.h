#pragma once

#include "domain/notes/models/note.h"
#include "domain/settings/tour/tour_preferences.h"
#include "features/tour/tour_story.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>

namespace corvella {

class Preferences;

// What the tour does outside itself. The screen's view state fills it from the app's providers and router;
// tests give fakes.
struct TourDeps
{
    Preferences *preferences = nullptr;
    std::function<void(const QString &event, const QVariantMap &properties)> track;
    // The router: show exactly this location; take the tour page off; put a page on top.
    std::function<void(const QString &location)> go;
    std::function<void()> pop;
    std::function<void(const QString &location)> push;
    // Runs the function once the next frame of the window has been drawn.
    std::function<void(std::function<void()>)> afterNextFrame;
    // Asks the shell for one recording.
    std::function<void()> requestRecording;
    // The loaded notes once they have loaded; may fail.
    std::function<QCoro::Task<QList<Note>>()> loadNotes;
    std::function<bool(const Note &)> noteHasMap;
    // Whether the page stack above the shell can show a page now.
    std::function<bool()> rootNavigatorMounted;
    std::function<void(const Note &)> openMap;
    // Milliseconds of a monotonic clock: the story timer measures with it.
    std::function<qint64()> now;
    // How long the map story waits for the notes before it shows the sample.
    std::chrono::milliseconds notesWait{4000};
};

// The tour page's state: the current story, the story timer, what is stored and sent, and what Try it and
// the buttons do. The page shows the first story until restore() has read where the user left off.
class TourController : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kStoryMs = 4500;

    TourController(QString entryPoint, bool autoPlay, TourDeps deps, QObject *parent = nullptr);

    int current() const { return m_current; }
    bool autoPlay() const { return m_autoPlay; }
    bool timerRunning() const { return m_running; }
    // How far the story timer has run, from 0 to 1.
    double progress() const;
    bool onLastStory() const { return m_current == kTourStoryCount - 1; }

    // Marks the tour opened, then moves to the stored story, reports the opening and starts the timer.
    void restore();
    // Shows that story; the current one is left alone entirely.
    void goTo(int index);
    // The next story; on the last one, Done (not automatic) or nothing (the timer ran out).
    void advance(bool automatic = false);
    void close();
    void tryIt();
    // Press and hold on the stage: the timer stops where it stands, and runs on when released.
    void hold();
    void release();
    // Moves the timer on by the clock; the screen's frame timer calls it, tests call it after moving a clock.
    void tick();

    // The in-memory note the map story opens when no note of the user has a map.
    static Note sampleNote();

signals:
    void currentChanged();
    void progressChanged();

private:
    void trackStory();
    void remember();
    void startTimer();
    void setCurrent(int index);
    QCoro::Task<> openMapStory();

    QString m_entryPoint;
    bool m_autoPlay;
    TourDeps m_deps;
    int m_current = 0;
    bool m_running = false;
    bool m_held = false;
    // The time the timer ran before its current run, and when that run began.
    qint64 m_elapsedBefore = 0;
    qint64 m_runSince = 0;
    qint64 m_elapsed = 0;
    QTimer m_frames;
};

} // namespace corvella
