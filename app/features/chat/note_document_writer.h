#pragma once

#include "domain/chat/models/proposed_todo.h"
#include "note_document_mode.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace corvella {

class ApiStream;

// Writes the drafts of the chat about one note: a new draft streamed from the note (shown at most every
// 80 ms, its session taken only at a clean end, the thread and lists reloaded 500 ms later), a draft written
// again in place or in another language after asking when questions under it would go, and the next steps
// under it (its list items as to-dos, sending or sharing its text, keeping its instruction as the user's own
// action). Nobody signed in: nothing is sent, and the error block says so.
class NoteDocumentWriter : public NoteDocumentController
{
    Q_OBJECT
public:
    static constexpr int kRedrawMs = 80;
    static constexpr int kReloadDelayMs = 500;

    explicit NoteDocumentWriter(NoteDocumentHost &host, QObject *parent = nullptr);
    ~NoteDocumentWriter() override;

    void generate() override;
    void regenerate() override;
    void translate() override;
    bool canRewrite() const override;
    QVariantList nextSteps(const ChatMessage &document) const override;
    void runNextStep(const QString &step, const ChatMessage &document) override;
    void reset() override;

    // The text shown for a failed write or rewrite.
    static QString errorText(const std::exception_ptr &error);
    // The same for the network as it stands, or none when it is online.
    static std::optional<QString> networkText(QQuickItem *context);

    int addedTodoCount() const { return m_addedTodoCount; }

private:
    QCoro::Task<> writeNew(ChatDocumentArgs request);
    QCoro::Task<> readDraft(std::unique_ptr<ApiStream> stream, std::shared_ptr<std::optional<QString>> received);
    void afterWrite(bool wrote);
    QCoro::Task<> rewrite(std::optional<QString> language);
    QCoro::Task<bool> confirmRewrite();
    QCoro::Task<std::optional<QString>> pickLanguage();
    QCoro::Task<> addTodos(QList<ProposedTodo> todos);
    QCoro::Task<> saveAsAction();
    void redrawTick();
    void record(const QString &step);
    std::optional<QString> instruction() const;
    void toastError(const QString &message) const;

    QTimer m_redraw;
    QString m_pending;
    int m_addedTodoCount = -1;
    bool m_addingTodos = false;
    bool m_savingAction = false;
    bool m_savedAsAction = false;
    // The to-dos of this draft already stored, so that adding again after a partial failure adds no twice.
    std::shared_ptr<QSet<QString>> m_insertedTodos;
    QHash<QString, QString> m_todoClientIds;
};

} // namespace corvella
