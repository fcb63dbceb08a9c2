// Drives the append sheet from a Qt Quick test: a sheet state over a recorder of the test's own.
#include "fake_append_recorder.h"
#include "features/notes/append/append_recording_sheet_state.h"

#include <QCoreApplication>
#include <QQmlEngine>

using namespace corvella;
using namespace corvella::testing;

class AppendQuickDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int discards READ discards)
    Q_PROPERTY(int stops READ stops)
    Q_PROPERTY(bool otherRecording READ otherRecording)
public:
    using QObject::QObject;

    // A fresh sheet state; with `busy`, another recording already runs on the shared recorder.
    Q_INVOKABLE QObject *newSheet(bool busy = false)
    {
        m_recorder = std::make_unique<FakeAppendRecorder>();
        if (busy)
            m_recorder->set(RecordingStatus::recording, 30);
        m_sheet = std::make_unique<AppendRecordingSheetState>(m_recorder.get());
        QQmlEngine::setObjectOwnership(m_sheet.get(), QQmlEngine::CppOwnership);
        return m_sheet.get();
    }
    // Starting as the privacy prompt's yes would.
    Q_INVOKABLE void start() { m_sheet->requestStart(); }
    Q_INVOKABLE void advance(int seconds) { m_recorder->advance(seconds); }

    int discards() const { return m_recorder ? m_recorder->discards : 0; }
    int stops() const { return m_recorder ? m_recorder->stops : 0; }
    bool otherRecording() const { return m_recorder && m_recorder->current.status == RecordingStatus::recording; }

private:
    std::unique_ptr<FakeAppendRecorder> m_recorder;
    std::unique_ptr<AppendRecordingSheetState> m_sheet;
};

static void registerAppendQuickDriver()
{
    qmlRegisterSingletonType<AppendQuickDriver>("AppendTest", 1, 0, "AppendDriver",
                                                [](QQmlEngine *, QJSEngine *) -> QObject * { return new AppendQuickDriver; });
}
Q_COREAPP_STARTUP_FUNCTION(registerAppendQuickDriver)

#include "append_quick_driver.moc"
