#include "main/loaded_documents_recorder.h"

#include <QThread>

namespace corvella {

LoadedDocumentsRecorder::LoadedDocumentsRecorder(QThread *guiThread, int limit)
    : m_guiThread(guiThread)
    , m_limit(limit)
{
}

QUrl LoadedDocumentsRecorder::intercept(const QUrl &url, DataType type)
{
    // The engine's loader thread asks too, for what it compiles on its own; only the GUI thread's asks wait.
    if (!m_recording.load() || type != QmlFile || QThread::currentThread() != m_guiThread
        || url.scheme() != QLatin1String("qrc"))
        return url;
    const QString document = url.toString();
    QMutexLocker locker(&m_mutex);
    if (m_documents.size() < m_limit && !m_documents.contains(document))
        m_documents.append(document);
    return url;
}

QStringList LoadedDocumentsRecorder::documents() const
{
    QMutexLocker locker(&m_mutex);
    return m_documents;
}

} // namespace corvella
