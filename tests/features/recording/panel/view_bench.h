#pragma once

// The recorder panel over a scripted recording session in fake time, for the tests of what the panel and the
// dock do as a take starts, runs and ends.

#include "core/state/request_counter.h"
#include "features/audio/chunks/chunk_manager.h"
#include "features/recording/panel/recording_panel_controller.h"
#include "panel_bench.h"
#include "session_bench.h"
#include "staged_transcription.h"

#include "await_task.h"
#include "fake_timers.h"

#include <QtTest>

namespace corvella::test {

// The panel over a scripted recording session in fake time, its chunk sessions in the session's folder.
struct ViewBench
{
    Bench recording;
    PanelBench bench;
    StagedTranscription transcription;
    FakeTimers panelClock;
    RequestCounter finishRequest;
    QList<bool> announced;
    std::unique_ptr<RecordingPanelController> panel;

    explicit ViewBench(bool wide = false)
    {
        recording.script = {speech(std::chrono::seconds(60))};
        recording.make();
        RecordingPanelServices services = bench.services(recording.session.get());
        services.transcription = &transcription;
        services.timers = panelClock.factory();
        services.finishRequest = &finishRequest;
        services.announceFinishing = [this](bool value) { announced << value; };
        services.newChunkSession = [this] {
            ChunkSessionEnvironment environment;
            environment.temporaryFolder = [this] { return recording.dir.path(); };
            return std::make_shared<ChunkManager>(environment);
        };
        panel = std::make_unique<RecordingPanelController>(services);
        panel->setWideWindow(wide);
    }

    void start()
    {
        recording.finish(recording.session->startRecording());
        QTRY_VERIFY(bench.chunks.manager());
    }
};

} // namespace corvella::test
