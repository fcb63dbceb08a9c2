// Lets the notes screen's Qt Quick test build the app's real providers: the app's data, cache and settings go
// to a folder of the test's own, and the backend is an address where nothing answers, so that the screen's
// own state comes from the sample notes each test gives it.
#include "core/config/env.h"
#include "providers/provider_scope.h"

#include <QCoreApplication>
#include <QFile>
#include <QQmlEngine>
#include <QTemporaryDir>

using namespace corvella;

class NotesListDriver : public QObject
{
    Q_OBJECT
public:
    NotesListDriver()
    {
        for (const char *name : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
            qputenv(name, m_dir.filePath(QString::fromLatin1(name)).toLocal8Bit());
        QFile env(m_dir.filePath(QStringLiteral(".env.test")));
        if (env.open(QIODevice::WriteOnly))
            env.write("SUPABASE_URL=http://127.0.0.1:9\nSUPABASE_ANON_KEY=test\n");
        env.close();
        Env::loadFrom(env.fileName());
    }

private:
    QTemporaryDir m_dir;
};

static void registerNotesListDriver()
{
    qmlRegisterSingletonType<NotesListDriver>("NotesListTest", 1, 0, "NotesListDriver",
                                              [](QQmlEngine *, QJSEngine *) -> QObject * { return new NotesListDriver; });
}
Q_COREAPP_STARTUP_FUNCTION(registerNotesListDriver)

#include "quick_notes_list_driver.moc"
