// Lets the to-do screens' Qt Quick tests build the app's real providers: the app's data, cache and settings go
// to a folder of the test's own, and the backend is an address where nothing answers, so that nothing loads.
#include "core/config/env.h"
#include "providers/provider_scope.h"

#include <QCoreApplication>
#include <QFile>
#include <QQmlEngine>
#include <QTemporaryDir>

using namespace corvella;

class TodosQuickDriver : public QObject
{
    Q_OBJECT
public:
    TodosQuickDriver()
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

static void registerTodosQuickDriver()
{
    qmlRegisterSingletonType<TodosQuickDriver>("TodosTest", 1, 0, "TodosQuickDriver",
                                              [](QQmlEngine *, QJSEngine *) -> QObject * { return new TodosQuickDriver; });
}
Q_COREAPP_STARTUP_FUNCTION(registerTodosQuickDriver)

#include "quick_todos_driver.moc"
