#pragma once

// The recorder panel over a scripted recording session in fake time, for the tests of what the panel and the
// dock do as a take starts, runs and ends.

#include "core/state/request_counter.h"
#include "domain/audio/chunks/chunk_manager.h"
#include "domain/capture/recording_signals.h"
#include "features/recording/panel/recording_panel_controller.h"
#include "panel_bench.h"
#include "session_bench.h"
#include "staged_transcription.h"

#include "await_task.h"
#include "fake_timers.h"

#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace corvella::test {

// The panel over a scripted recording session in fake time, its chunk sessions in the session's folder.
struct ViewBench
{
    Bench recording;
    PanelBench bench;
    StagedTranscription transcription;
    FakeTimers panelClock;
    RequestCounter finishRequest;
    RecordingFinishing finishing;
    QList<bool> announced;
    std::vector<std::weak_ptr<ChunkManager>> chunkSessions;
    std::unique_ptr<RecordingPanelController> panel;

    explicit ViewBench(bool wide = false)
    {
        recording.script = {speech(std::chrono::seconds(60))};
        recording.make();
        RecordingPanelServices services = bench.services(recording.session.get());
        services.transcription = &transcription;
        services.timers = panelClock.factory();
        services.finishRequest = &finishRequest;
        services.finishing = &finishing;
        QObject::connect(&finishing, &RecordingFinishing::changed, &finishing,
                         [this] { announced << finishing.value(); });
        services.newChunkSession = [this] {
            ChunkSessionEnvironment environment;
            environment.temporaryFolder = [this] { return recording.dir.path(); };
            auto session = std::make_shared<ChunkManager>(environment);
            chunkSessions.push_back(session);
            return session;
        };
        panel = std::make_unique<RecordingPanelController>(services);
        panel->setWideWindow(wide);
    }

    // What still holds a take's chunk session once the panel has gone (a cleanup awaiting the session's disk
    // thread) runs to its end first: a disk thread still removing a session's folder while the recording's
    // folder is removed leaves that folder behind.
    ~ViewBench()
    {
        panel.reset();
        bench.chunks.publish(nullptr);
        const bool released = QTest::qWaitFor([this] {
            return std::all_of(chunkSessions.begin(), chunkSessions.end(),
                               [](const std::weak_ptr<ChunkManager> &session) { return session.expired(); });
        });
        if (!released)
            qWarning("a chunk session was still held after its test: its folder may be left behind");
    }

    void start()
    {
        recording.finish(recording.session->startRecording());
        QTRY_VERIFY(bench.chunks.manager());
    }
};

} // namespace corvella::test
