#pragma once

#include "features/todos/sheet/todo_draft.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace corvella {

// The caller's end of one add or edit sheet: told every change of the draft, asked to save the submitted
// draft (answering a text to show when it refused), and told what the sheet closed with. A sheet without a
// handler, or with one that does not save, closes with the draft for the caller to apply.
class TodoSheetHandler : public QObject
{
    Q_OBJECT
public:
    using DraftChanged = std::function<void(const TodoDraft &)>;
    using Submit = std::function<QCoro::Task<std::optional<QString>>(TodoDraft)>;

    TodoSheetHandler(DraftChanged draftChanged, Submit submit, QObject *parent = nullptr);

    using Request = std::function<void(const QVariantMap &properties)>;

    // Asks for the sheet with the properties and this handler among them, waits until it has gone, and
    // answers what it closed with (nothing when dismissed). The handler is deleted afterwards.
    static QCoro::Task<QVariant> openAndWait(TodoSheetHandler *handler, QVariantMap properties, Request request);

    bool saves() const { return static_cast<bool>(m_submit); }
    void reportDraft(const TodoDraft &draft);
    // The caller's text when it refused the draft, none once saved.
    QCoro::Task<std::optional<QString>> submit(TodoDraft draft);

    // From the view, once the sheet has gone: the draft it closed with, or nothing.
    Q_INVOKABLE void finish(const QVariant &result);
    // What finish was given.
    QVariant result() const { return m_result; }

signals:
    void finished();

private:
    static QCoro::Task<std::optional<QString>> nothing();

    DraftChanged m_draftChanged;
    Submit m_submit;
    QVariant m_result;
};

} // namespace corvella
