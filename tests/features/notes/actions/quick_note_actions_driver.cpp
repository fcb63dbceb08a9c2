// Gives the note actions' Qt Quick test its notes, made from backend rows, and keeps the app's data in a
// folder of the test's own.
#include "domain/notes/models/note.h"
#include "unreachable_app_environment.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QVariant>

using namespace corvella;

class NoteActionsDriver : public QObject
{
    Q_OBJECT
public:
    NoteActionsDriver() { test::useUnreachableAppEnvironment(m_dir); }

    // A note from the given columns over a plain row of today.
    Q_INVOKABLE QVariant note(const QVariantMap &columns) const
    {
        QJsonObject row{{"id", "n1"}, {"user_id", "u1"}, {"title", ""},
                        {"created_at", QDateTime::currentDateTime().toString(Qt::ISODate)},
                        {"updated_at", QDateTime::currentDateTime().toString(Qt::ISODate)}};
        const QJsonObject extra = QJsonObject::fromVariantMap(columns);
        for (auto it = extra.begin(); it != extra.end(); ++it)
            row.insert(it.key(), it.value());
        return QVariant::fromValue(Note::fromJson(row));
    }

private:
    const QTemporaryDir &m_dir = test::folderUntilExit();
};

static void registerNoteActionsDriver()
{
    qmlRegisterSingletonType<NoteActionsDriver>("NoteActionsTest", 1, 0, "NoteActionsDriver",
                                                [](QQmlEngine *, QJSEngine *) -> QObject * { return new NoteActionsDriver; });
}
Q_COREAPP_STARTUP_FUNCTION(registerNoteActionsDriver)

#include "quick_note_actions_driver.moc"
