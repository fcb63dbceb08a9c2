/*
 * Writes a draft from a note through the assistant API and carries out the steps offered under it.
 * A new draft streams in: readDraft collects text in m_pending, a timer copies it to the shown
 * draft, and writeNew adopts the session and hands over to afterWrite once the stream ends.
 * Rewriting and translating share one path that replaces the stored draft in its session and
 * reloads the thread. The work runs in coroutines that can outlive this object, so each checks a
 * QPointer after waiting before it touches members again.
 */
#include "note_document_writer.h"

#include "chat_answer_actions.h"
#include "backend_client/backend_errors.h"
#include "core/api/api_providers.h"
#include "core/api/assistant_api.h"
#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/providers/platform_providers.h"
#include "core/session/session_providers.h"
#include "core/widgets/app_toast.h"
#include "core/widgets/js_promise.h"
#include "core/widgets/view_entry.h"
#include "domain/chat/models/document_next_steps.h"
#include "domain/chat/send/proposed_todo_insert.h"
#include "domain/styles/state/user_custom_styles_notifier.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QQmlEngine>
#include <QUuid>

#include <stdexcept>

namespace corvella {

namespace {

const QString kWriterTag = QStringLiteral("noteDraft");

// The defaults describe an ordinary chip: not primary, not busy, and enabled.
QVariantMap stepChip(const QString &id, const QString &icon, const QString &label, bool primary = false,
                     bool busy = false, bool enabled = true)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("icon"), icon}, {QStringLiteral("label"), label},
            {QStringLiteral("primary"), primary}, {QStringLiteral("busy"), busy}, {QStringLiteral("enabled"), enabled}};
}

QString todoCountText(int count, bool added)
{
    const AppLocalizations &l10n = l10nForCurrentLocale();
    if (added) {
        return count == 1 ? l10n.text(QStringLiteral("1 to-do added"), QStringLiteral("To-do 1 ခု ထည့်ပြီးပါပြီ"))
                          : l10n.text(QStringLiteral("%1 to-dos added"), QStringLiteral("To-do %1 ခု ထည့်ပြီးပါပြီ")).arg(count);
    }
    return count == 1 ? l10n.text(QStringLiteral("Add 1 to To-do"), QStringLiteral("To-do ထဲ 1 ခု ထည့်မယ်"))
                      : l10n.text(QStringLiteral("Add %1 to To-do"), QStringLiteral("To-do ထဲ %1 ခု ထည့်မယ်")).arg(count);
}

} // namespace

NoteDocumentWriter::NoteDocumentWriter(NoteDocumentHost &host, QObject *parent)
    : NoteDocumentController(host, parent)
    , m_insertedTodos(std::make_shared<QSet<QString>>())
{
    // The timer limits how often streamed text reaches the view; it is started by readDraft and
    // stopped by writeNew.
    m_redraw.setInterval(kRedrawMs);
    connect(&m_redraw, &QTimer::timeout, this, &NoteDocumentWriter::redrawTick);
}

NoteDocumentWriter::~NoteDocumentWriter() = default;

// Rethrows the error to learn its type. A FunctionError from 400 to 499 gets the general text,
// except 429: a 404 ends here, while 429, 500 and other exceptions go on to friendlyErrorMessage.
// A null pointer skips the rethrow and takes that route too.
QString NoteDocumentWriter::errorText(const std::exception_ptr &error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const FunctionError &refused) {
        if (refused.status() >= 400 && refused.status() <= 499 && refused.status() != 429)
            return l10nText(QStringLiteral("Something went wrong. Please try again."),
                            QStringLiteral("တစ်ခုခု မှားယွင်းသွားပါတယ်။ ထပ်ကြိုးစားကြည့်ပါ။"));
    } catch (...) {
    }
    return friendlyErrorMessage(error);
}

// Gives the text to show when the network stands in the way, or nothing when online, so callers
// can use the result as the test itself.
std::optional<QString> NoteDocumentWriter::networkText(QQuickItem *context)
{
    switch (AppToast::currentStatus(context)) {
    case NetworkStatus::online: return std::nullopt;
    case NetworkStatus::offline:
        return l10nText(QStringLiteral("This needs the internet. Try again once you're connected."),
                        QStringLiteral("ဒီလုပ်ဆောင်ချက်အတွက် အင်တာနက် လိုအပ်ပါတယ်။ ချိတ်ဆက်ပြီးမှ ထပ်စမ်းကြည့်ပါ။"));
    case NetworkStatus::blocked:
        return l10nText(QStringLiteral("This network isn't letting Corvella through. Turn on a VPN, then try again."),
                        QStringLiteral("ဒီကွန်ရက်က Corvella ကို ပိတ်ထားပါတယ်။ VPN ဖွင့်ပြီးမှ ထပ်စမ်းကြည့်ပါ။"));
    }
    return std::nullopt;
}

void NoteDocumentWriter::generate()
{
    const std::optional<ChatDocumentArgs> request = host().documentRequest();
    if (!request || writing())
        return;
    // The connection is checked before the account. This error is marked retryable, unlike the
    // missing sign-in below, which trying again would not change.
    if (const std::optional<QString> offline = networkText(host().documentContext())) {
        setError(offline, true);
        return;
    }
    ProviderScope *scope = host().documentScope();
    // The draft is the signed-in user's: without one nothing is sent.
    if (!scope || scope->read(currentUserProvider).userId().isEmpty()) {
        setError(l10nText(QStringLiteral("Sign in to write drafts from your notes."),
                          QStringLiteral("မှတ်စုတွေကနေ မူကြမ်းရေးဖို့ အကောင့်ဝင်ပါ။")),
                 false);
        return;
    }
    // A QCoro task starts running at once, so the writing flag is already set when this returns,
    // and a second call stops at the check above. The request is passed by value because the
    // coroutine goes on after the local one is gone.
    QCoro::connect(writeNew(*request), this, [] { });
}

QCoro::Task<> NoteDocumentWriter::writeNew(ChatDocumentArgs request)
{
    // Taken before the first wait, since the sheet may close and destroy this object while the
    // stream is read.
    QPointer<NoteDocumentWriter> self(this);
    // Writing goes on first, so storedThreadChanged leaves the draft alone from here until
    // afterWrite.
    setWriting(true);
    m_pending.clear();
    setDraft(QString(), false);
    setError(std::nullopt, false);
    // The label falls back from the action label to the title and then to an empty string.
    const QString label = request.actionLabel.value_or(request.title.value_or(QString()));
    std::unique_ptr<ApiStream> stream = host().documentScope()->read(assistantApiProvider)
                                            .generateDocumentStream(request.actionKey, label, request.actionPrompt,
                                                                    request.outputLanguage, request.noteId, request.styleId);
    // Shared between the two coroutines, so readDraft can fill in the session id without touching
    // this frame directly. It stays empty if the stream sends no meta event.
    auto received = std::make_shared<std::optional<QString>>();
    bool wrote = false;
    try {
        QCoro::Task<> reading = readDraft(std::move(stream), received);
        co_await std::move(reading);
        wrote = true;
    } catch (...) {
        if (!self)
            co_return;
        // A tick after this point could draw the partial text again once it has been cleared
        // below.
        self->m_redraw.stop();
        const std::exception_ptr failure = std::current_exception();
        logLine(kWriterTag, QStringLiteral("writing a draft failed: ") + safeErrorText(failure));
        // Without a session the draft is all the sheet has, so the error takes its place and the
        // partial text goes. With one, a toast is enough and the text already drawn stays.
        if (self->host().documentSessionId().isEmpty()) {
            self->setError(errorText(failure), isTransientError(failure));
            self->m_pending.clear();
            self->setDraft(QString(), false);
        } else {
            self->toastError(errorText(failure));
        }
    }
    if (!self)
        co_return;
    if (wrote) {
        // The shown draft can lag behind by up to one redraw period. If the last fragment came
        // after the last tick, this copies the rest, so the end of the text isn't lost.
        self->m_redraw.stop();
        if (self->m_pending != self->draft())
            self->setDraft(self->m_pending, false);
        // The session is taken only now: a draft cut off midway leaves none behind in the sheet.
        if (*received && !(*received)->isEmpty())
            self->host().adoptDocumentSession(**received);
    }
    // Must follow the adoption above, because afterWrite asks the host for the session id to
    // decide whether to reload.
    self->afterWrite(wrote);
}

// Owns the stream for the whole loop and returns when it yields no event. Failures of the stream
// are not caught here but reach writeNew through its wait.
QCoro::Task<> NoteDocumentWriter::readDraft(std::unique_ptr<ApiStream> stream, std::shared_ptr<std::optional<QString>> received)
{
    QPointer<NoteDocumentWriter> self(this);
    QString buffer;
    while (true) {
        QCoro::Task<std::optional<DocStreamEvent>> next = stream->next();
        const std::optional<DocStreamEvent> event = co_await std::move(next);
        if (!event)
            break;
        if (!self)
            co_return;
        // A meta event carries the session id and no draft text, so it is noted and skipped.
        if (event->meta) {
            *received = event->sessionId;
            continue;
        }
        buffer += event->text.value_or(QString());
        self->m_pending = buffer;
        // A running timer is not restarted. Doing so for each fragment would keep pushing the tick
        // back whenever fragments arrive faster than the period, and nothing would be drawn.
        if (!self->m_redraw.isActive()) {
            // The first words show at once, later ones at most every redraw period.
            if (self->draft().isEmpty())
                self->redrawTick();
            self->m_redraw.start();
        }
    }
}

void NoteDocumentWriter::redrawTick()
{
    // With no new text there is nothing to draw, and the host is not asked to follow the stream.
    if (m_pending == draft())
        return;
    setDraft(m_pending, false);
    host().followDocumentStream();
}

void NoteDocumentWriter::afterWrite(bool wrote)
{
    // Writing ends before the thread is reloaded, since storedThreadChanged ignores what it is
    // given while the flag is on.
    setWriting(false);
    if (!wrote)
        return;
    // The streamed text stays until the stored thread holds the draft; without a session it is all there is.
    setDraft(draft(), true);
    if (host().documentSessionId().isEmpty())
        return;
    // The lists are refreshed at once, the thread only after the delay. The kept text covers the
    // gap until storedThreadChanged is given a thread that holds an answer.
    host().refreshNoteConversationLists();
    QPointer<NoteDocumentWriter> self(this);
    QTimer::singleShot(kReloadDelayMs, this, [self] {
        if (self)
            self->host().reloadDocumentThread();
    });
}

// Worked out afresh from the host's request, session and stored messages on each call, so it
// follows a changed thread without a cached copy to update.
std::optional<QString> NoteDocumentWriter::instruction() const
{
    const std::optional<ChatDocumentArgs> request = host().documentRequest();
    if (!request)
        return std::nullopt;
    return docActionPrompt(*request, host().documentSessionId(), host().storedDocumentThread());
}

bool NoteDocumentWriter::canRewrite() const
{
    const std::optional<ChatDocumentArgs> request = host().documentRequest();
    return request && canRewriteDoc(*request, host().documentSessionId(), instruction());
}

void NoteDocumentWriter::regenerate()
{
    if (!host().documentRequest() || host().documentSessionId().isEmpty() || regenerating())
        return;
    QCoro::connect(rewrite(std::nullopt), this, [] { });
}

void NoteDocumentWriter::translate()
{
    if (!host().documentRequest() || host().documentSessionId().isEmpty() || translating())
        return;
    QPointer<NoteDocumentWriter> self(this);
    // A closed picker gives no value, and neither that nor "ORIGINAL" starts a rewrite. Another
    // choice goes to rewrite as the new output language.
    QCoro::connect(pickLanguage(), this, [self](std::optional<QString> picked) {
        if (self && picked && *picked != QLatin1String("ORIGINAL"))
            QCoro::connect(self->rewrite(picked), self.data(), [] { });
    });
}

QCoro::Task<std::optional<QString>> NoteDocumentWriter::pickLanguage()
{
    QPointer<QQuickItem> context = host().documentContext();
    // The request is read without a test here: translate has made sure there is one before calling
    // this.
    const QString current = host().documentRequest()->outputLanguage;
    QQmlEngine *engine = context ? qmlEngine(context.data()) : nullptr;
    if (!engine)
        co_return std::nullopt;
    // "ORIGINAL" is no language to mark in the picker, so it is passed as an empty string.
    const QString initial = current == QLatin1String("ORIGINAL") ? QString() : current;
    const QJSValue shown = callViewEntry(context, QStringLiteral("Corvella.Chat"), QStringLiteral("NoteChatSheets"),
                                         QStringLiteral("pickLanguage"), {QJSValue(initial)}, kWriterTag);
    auto picking = awaitJsPromise(context, shown);
    const QJSValue picked = co_await std::move(picking);
    // Anything but a non-empty string counts as no choice.
    if (!picked.isString() || picked.toString().isEmpty())
        co_return std::nullopt;
    co_return picked.toString();
}

// Asks only when rewriting would remove questions; otherwise the answer is yes without a dialog.
QCoro::Task<bool> NoteDocumentWriter::confirmRewrite()
{
    if (!rewriteLosesQuestions(host().documentSessionId(), host().storedDocumentThread()))
        co_return true;
    QPointer<QQuickItem> context = host().documentContext();
    QQmlEngine *engine = context ? qmlEngine(context.data()) : nullptr;
    // If the dialog cannot be shown the answer is no, so questions are not removed without
    // consent.
    if (!engine)
        co_return false;
    const QVariantMap options{
        {QStringLiteral("title"), l10nText(QStringLiteral("Rewrite this draft?"), QStringLiteral("ဒီမူကြမ်းကို ပြန်ရေးမလား?"))},
        {QStringLiteral("message"), l10nText(QStringLiteral("The questions you asked under it will be removed."),
                                             QStringLiteral("အောက်မှာ မေးထားတဲ့ မေးခွန်းတွေ ဖယ်ရှားသွားပါမယ်။"))},
        {QStringLiteral("confirmLabel"), l10nText(QStringLiteral("Rewrite"), QStringLiteral("ပြန်ရေးမယ်"))},
        {QStringLiteral("iconSource"), QStringLiteral("qrc:/qt/qml/Corvella/Chat/icons/refresh.svg")},
        {QStringLiteral("isDestructive"), true}};
    const QJSValue asked = callViewEntry(context, QStringLiteral("Corvella.Widgets"), QStringLiteral("ConfirmDialog"),
                                         QStringLiteral("show"), {engine->toScriptValue(options)}, kWriterTag);
    auto answering = awaitJsPromise(context, asked);
    const QJSValue answer = co_await std::move(answering);
    // Only a boolean true confirms; an undefined or other result leaves the draft as it is.
    co_return answer.isBool() && answer.toBool();
}

// A language means translating, none means regenerating in the language of the request. Both send
// the session id, which writeNew does not.
QCoro::Task<> NoteDocumentWriter::rewrite(std::optional<QString> language)
{
    QPointer<NoteDocumentWriter> self(this);
    QQuickItem *context = host().documentContext();
    if (context && !AppToast::requireOnline(context))
        co_return;
    QCoro::Task<bool> asking = confirmRewrite();
    const bool confirmed = co_await std::move(asking);
    // The dialog may have stayed open for long, so the object, the request and the session are
    // checked again before anything is sent.
    if (!self || !confirmed || !self->host().documentRequest() || self->host().documentSessionId().isEmpty())
        co_return;
    // Recorded here rather than in runNextStep, so a picker or dialog that was cancelled is not
    // counted.
    if (language)
        self->record(QStringLiteral("translate"));
    // The busy flag goes on only after the confirmation, and the last lines clear the same one.
    language ? self->setTranslating(true) : self->setRegenerating(true);
    // A copy, because it is still needed after the wait, when the host's own request may have been
    // replaced.
    const ChatDocumentArgs request = *self->host().documentRequest();
    const QString outputLanguage = language.value_or(request.outputLanguage);
    try {
        QCoro::Task<GenerateDocumentResult> writing =
            self->host().documentScope()->read(assistantApiProvider)
                .generateDocument(request.actionKey, request.actionLabel.value_or(request.title.value_or(QString())),
                                  self->instruction(), outputLanguage, request.noteId, self->host().documentSessionId(),
                                  request.styleId);
        co_await std::move(writing);
        if (self) {
            // The request changes language only after success, so a failed translation leaves the
            // sheet on the old one.
            if (language)
                self->host().replaceDocumentRequest(request.copyWith(outputLanguage));
            self->host().reloadDocumentThread();
            self->host().refreshNoteConversationLists();
        }
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        logLine(kWriterTag, QStringLiteral("rewriting a draft failed: ") + safeErrorText(failure));
        if (self)
            self->toastError(errorText(failure));
    }
    // Reached after success and failure alike, so the chip does not stay busy after an error.
    if (self)
        language ? self->setTranslating(false) : self->setRegenerating(false);
}

// Builds the chips from the current flags, so the view has to read them again after changed. A
// task list with 3 to-dos not yet added gives a primary "Add 3 to To-do" and a plain Viber chip;
// with no to-dos, Viber is primary if the document is shareable.
QVariantList NoteDocumentWriter::nextSteps(const ChatMessage &document) const
{
    const std::optional<ChatDocumentArgs> request = host().documentRequest();
    if (!request)
        return {};
    QVariantList chips;
    const QList<ProposedTodo> todos = docIsTaskList(*request) ? todosFromDocument(document.content) : QList<ProposedTodo>();
    if (!todos.isEmpty()) {
        // A count below 1 means nothing was added yet; reset puts it at -1. Once added, the chip
        // turns into a disabled note with the count.
        if (m_addedTodoCount < 1)
            chips.append(stepChip(QStringLiteral("add_todos"), QStringLiteral("checklist"), todoCountText(int(todos.size()), false),
                                  true, m_addingTodos));
        else
            chips.append(stepChip(QStringLiteral("todos_added"), QStringLiteral("check"), todoCountText(m_addedTodoCount, true),
                                  false, false, false));
    }
    chips.append(stepChip(QStringLiteral("viber"), QStringLiteral("send"),
                          l10nText(QStringLiteral("Send on Viber"), QStringLiteral("Viber မှာ ပို့မယ်")),
                          todos.isEmpty() && docIsShareable(*request)));
    chips.append(stepChip(QStringLiteral("share"), QStringLiteral("share"), l10nText(QStringLiteral("Share"), QStringLiteral("မျှဝေမယ်"), "draft next step")));
    if (canRewrite())
        chips.append(stepChip(QStringLiteral("translate"), QStringLiteral("translate"),
                              l10nText(QStringLiteral("Translate"), QStringLiteral("ဘာသာပြန်မယ်"), "document next steps"),
                              false, translating()));
    const std::optional<QString> known = instruction();
    // Saving needs an instruction that is not blank and a request without a style id.
    if (known && !known->trimmed().isEmpty() && !request->styleId) {
        if (m_savedAsAction)
            chips.append(stepChip(QStringLiteral("saved_action"), QStringLiteral("check"),
                                  l10nText(QStringLiteral("Saved to my actions"), QStringLiteral("ကိုယ်ပိုင် လုပ်ဆောင်ချက်ထဲ သိမ်းပြီးပါပြီ")),
                                  false, false, false));
        else
            chips.append(stepChip(QStringLiteral("save_action"), QStringLiteral("bookmark-add"),
                                  l10nText(QStringLiteral("Save as my action"), QStringLiteral("ကိုယ်ပိုင် လုပ်ဆောင်ချက်အဖြစ် သိမ်းမယ်")),
                                  false, m_savingAction));
    }
    return chips;
}

void NoteDocumentWriter::runNextStep(const QString &step, const ChatMessage &document)
{
    const std::optional<ChatDocumentArgs> request = host().documentRequest();
    if (!request)
        return;
    if (step == QLatin1String("add_todos")) {
        // The to-dos are read from the document again under the same condition as in nextSteps, so
        // the same content yields the items the chip counted.
        QCoro::connect(addTodos(docIsTaskList(*request) ? todosFromDocument(document.content) : QList<ProposedTodo>()), this, [] { });
    } else if (step == QLatin1String("viber") || step == QLatin1String("share")) {
        record(step);
        // This desktop has no share sheet: the text goes where the share target puts it.
        ChatAnswerActions sharing;
        sharing.setProperty("context", QVariant::fromValue(host().documentContext()));
        // Viber and plain sharing take the same path and differ only in the source set here.
        sharing.setProperty("source", step == QLatin1String("viber") ? QStringLiteral("doc_viber") : QStringLiteral("doc_next"));
        sharing.share(document.content);
    } else if (step == QLatin1String("translate")) {
        translate();
    } else if (step == QLatin1String("save_action")) {
        QCoro::connect(saveAsAction(), this, [] { });
    }
}

QCoro::Task<> NoteDocumentWriter::addTodos(QList<ProposedTodo> todos)
{
    // The flag refuses a second tap while the first insert is still running.
    if (m_addingTodos || todos.isEmpty())
        co_return;
    QPointer<NoteDocumentWriter> self(this);
    record(QStringLiteral("add_todos"));
    // The same item keeps its id across attempts, so a retry adds only what the failed one did not.
    for (qsizetype at = 0; at < todos.size(); ++at) {
        // Position and text together form the key, for example "0\nBuy milk". Two items with the
        // same text at different positions thus get separate ids, and an item whose text changed
        // gets a new one.
        const QString key = QString::number(at) + QLatin1Char('\n') + todos.at(at).text;
        if (!m_todoClientIds.contains(key))
            m_todoClientIds.insert(key, QUuid::createUuid().toString(QUuid::WithoutBraces));
        todos[at].clientId = m_todoClientIds.value(key);
    }
    m_addingTodos = true;
    emit changed();
    try {
        // The shared set goes along with each attempt and is kept after a failure, so a retry
        // starts from the same one.
        QCoro::Task<> inserting = insertProposedTodos(host().documentScope(), todos, m_insertedTodos);
        co_await std::move(inserting);
        if (self) {
            // Set before the signal at the end, so the view finds the new count and the cleared
            // busy flag together.
            self->m_addedTodoCount = int(todos.size());
            AppToast::success(self->host().documentContext(), todoCountText(int(todos.size()), true));
        }
    } catch (...) {
        if (self)
            self->toastError(friendlyErrorMessage(std::current_exception()));
    }
    if (!self)
        co_return;
    self->m_addingTodos = false;
    emit self->changed();
}

QCoro::Task<> NoteDocumentWriter::saveAsAction()
{
    const std::optional<ChatDocumentArgs> request = host().documentRequest();
    const std::optional<QString> known = instruction();
    // Once saved, the action is not created again until reset clears the flag.
    if (!request || m_savingAction || m_savedAsAction || !known || known->trimmed().isEmpty())
        co_return;
    QPointer<NoteDocumentWriter> self(this);
    record(QStringLiteral("save_action"));
    QString name = request->actionLabel.value_or(QString());
    // An action label that is present but empty falls back too, first to the style name and then
    // to the title.
    if (name.isEmpty())
        name = request->styleName.value_or(request->title.value_or(QString()));
    m_savingAction = true;
    emit changed();
    try {
        const QString description = QStringLiteral("Saved from a note suggestion");
        const QString level = QStringLiteral("MEDIUM");
        // The instruction becomes the content of the new style; the check above has made sure it
        // is there and not blank.
        QCoro::Task<UserStyle> creating = host().documentScope()->read(userCustomStylesProvider).create(description, level, name, *known);
        co_await std::move(creating);
        if (self) {
            self->m_savedAsAction = true;
            AppToast::success(self->host().documentContext(),
                              l10nText(QStringLiteral("Saved to my actions"), QStringLiteral("ကိုယ်ပိုင် လုပ်ဆောင်ချက်ထဲ သိမ်းပြီးပါပြီ")));
        }
    } catch (...) {
        if (self)
            self->toastError(friendlyErrorMessage(std::current_exception()));
    }
    if (!self)
        co_return;
    self->m_savingAction = false;
    emit self->changed();
}

// Clears what belongs to one conversation. The base reset comes last because it emits changed, and
// views that read nextSteps then must find these fields already cleared.
void NoteDocumentWriter::reset()
{
    m_addedTodoCount = -1;
    m_addingTodos = false;
    m_savingAction = false;
    m_savedAsAction = false;
    m_todoClientIds.clear();
    // A new set rather than an emptied one: an insert still running holds the old set and cannot
    // put its entries into the next conversation's.
    m_insertedTodos = std::make_shared<QSet<QString>>();
    NoteDocumentController::reset();
}

// Sent without waiting for the result, and before the step's own work, so it counts attempts
// rather than successes. Without a scope or a request nothing is logged.
void NoteDocumentWriter::record(const QString &step)
{
    ProviderScope *scope = host().documentScope();
    const std::optional<ChatDocumentArgs> request = host().documentRequest();
    if (!scope || !request)
        return;
    QCoro::connect(scope->read(analyticsClientProvider)
                       .logEvent(QStringLiteral("doc_next_step_clicked"),
                                 {{QStringLiteral("step"), step}, {QStringLiteral("action_key"), docAnalyticsKey(*request)}}),
                   this, [] { });
}

// Without a context there is nowhere to show a toast, and the message is dropped.
void NoteDocumentWriter::toastError(const QString &message) const
{
    if (QQuickItem *context = host().documentContext())
        AppToast::error(context, message);
}

} // namespace corvella
