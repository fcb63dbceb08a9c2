#pragma once

#include <QMutex>
#include <QQmlAbstractUrlInterceptor>
#include <QStringList>

class QThread;

namespace corvella {

// Notes, while the engine has it among its URL interceptors, the app's own QML documents (qrc) that the GUI
// thread asks for itself, each once: a loader's source, a component made on demand. The GUI thread waits for
// those to compile; compiled beforehand on the engine's loader thread, they would have cost it nothing. Leaves
// every URL as it is.
class LoadedDocumentsRecorder : public QQmlAbstractUrlInterceptor
{
public:
    // limit: the most documents it notes.
    LoadedDocumentsRecorder(QThread *guiThread, int limit);

    QUrl intercept(const QUrl &url, DataType type) override;
    // What it has noted, in the order asked for. Safe from any thread.
    QStringList documents() const;

private:
    QThread *m_guiThread;
    int m_limit;
    mutable QMutex m_mutex;
    QStringList m_documents;
};

} // namespace corvella
