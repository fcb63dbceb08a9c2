#pragma once

#include <QMutex>
#include <QQmlAbstractUrlInterceptor>
#include <QStringList>

#include <atomic>

class QThread;

namespace corvella {

// Notes, while it is recording, the app's own QML documents (qrc) that the GUI thread asks the engine for
// itself, each once: a loader's source, a component made on demand. The GUI thread waits for those to compile;
// compiled beforehand on the engine's loader thread, they would have cost it nothing. Leaves every URL as it
// is.
//
// The engine reads its list of interceptors from its loader thread without a lock, so the recorder goes on the
// list before the first load and stays there; it is switched on and off instead.
class LoadedDocumentsRecorder : public QQmlAbstractUrlInterceptor
{
public:
    // limit: the most documents it notes.
    LoadedDocumentsRecorder(QThread *guiThread, int limit);

    // Off at first.
    void setRecording(bool on) { m_recording.store(on); }
    QUrl intercept(const QUrl &url, DataType type) override;
    // What it has noted, in the order asked for. Safe from any thread.
    QStringList documents() const;

private:
    QThread *m_guiThread;
    int m_limit;
    std::atomic<bool> m_recording{false};
    mutable QMutex m_mutex;
    QStringList m_documents;
};

} // namespace corvella
