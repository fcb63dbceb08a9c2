#pragma once

#include "domain/tasks/models/task.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>
#include <utility>

namespace corvella {

class SnackBarMessenger;

// What one "Update the note too?" sheet is about: the to-do as it was before the edit, its new text, the
// single term the edit corrected (from, to) if it was one, and the messenger of the screen beneath, taken
// before the sheet opened. The sheet says through finished that it has gone.
class WriteBackRequest : public QObject
{
    Q_OBJECT
public:
    using Substitution = std::optional<std::pair<QString, QString>>;

    WriteBackRequest(Task task, QString newText, Substitution substitution, QPointer<SnackBarMessenger> messenger,
                     QObject *parent = nullptr);

    const Task &task() const { return m_task; }
    const QString &newText() const { return m_newText; }
    const Substitution &substitution() const { return m_substitution; }
    QPointer<SnackBarMessenger> messenger() const { return m_messenger; }

    // From the view, once the sheet has gone.
    Q_INVOKABLE void finish();

signals:
    void finished();

private:
    Task m_task;
    QString m_newText;
    Substitution m_substitution;
    QPointer<SnackBarMessenger> m_messenger;
};

} // namespace corvella
