/*
 * Turns a note's extractions into the section and row maps a view shows, and carries out the
 * view's edits of single lines. rebuild() derives the maps from the shown note, the open editor's
 * key and the note's chat sessions. Edits and additions go through saveLine(), whose answer names
 * an editor by key, so the keys built for saving must agree with those of the rows. Removal calls
 * the edit service directly and offers an undo that outlives the controller. The editing methods
 * start coroutines and return without waiting for them to finish.
 */
#include "features/notes/extraction/qml/extraction_sections_controller.h"

#include "core/errors/error_helpers.h"
#include "core/widgets/snack_bar_messenger.h"
#include "features/notes/extraction/extraction_layout.h"
#include "features/notes/extraction/note_chat_openers.h"
#include "domain/chat/state/note_documents_provider.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/notes/summary_edits/summary_edit_service.h"
#include "logging/log.h"

#include <QColor>
#include <QScopeGuard>
#include <qcoro/qcorotimer.h>

namespace corvella {

namespace {

const QString kExtractionSectionsControllerTag = QStringLiteral("Extraction");

QVariantMap sectionHead(const AppLocalizations &l10n, const QString &section)
{
    const extraction_layout::SectionSpec &spec = extraction_layout::spec(section);
    return {{"section", section}, {"title", extraction_layout::title(l10n, section)}, {"icon", spec.icon},
            {"color", QColor::fromRgba(spec.base)}};
}

// Puts a removed line back where it was, into the note as the list holds it at the moment of the undo. Needs
// neither the row nor the sections: both may be gone by then.
QCoro::Task<> putLineBack(QPointer<ProviderScope> scope, Note fallback, QString section, QString text, qint64 index,
                          QPointer<SnackBarMessenger> messenger, QString refused)
{
    if (!scope)
        co_return;
    // The copy taken at removal serves only when the list no longer has the note; otherwise the
    // line goes into the listed version, which may have been edited since.
    Note note = fallback;
    for (const Note &listed : scope->read(notesProvider).notes()) {
        if (listed.id() == note.id())
            note = listed;
    }
    bool applied = false;
    try {
        QCoro::Task<SummaryEditOutcome> adding = scope->read(summaryEditServiceProvider)
                                                     .addStringItem(note.extractions().value_or(OverviewExtraction()),
                                                                    note, section, text, index);
        applied = (co_await std::move(adding)).applied;
    } catch (...) {
        logLine(kExtractionSectionsControllerTag, QStringLiteral("undo failed: ") + safeErrorText(std::current_exception()));
    }
    if (!applied && messenger)
        messenger->showToast(toastEntry(SnackBarEntry::Kind::error, refused));
}

} // namespace

ExtractionSectionsController::ExtractionSectionsController(QObject *parent)
    : ExtractionControllerBase(parent)
{
    connect(this, &ExtractionControllerBase::changed, this, &ExtractionSectionsController::contentChanged);
}

ExtractionSectionsController::~ExtractionSectionsController()
{
    // Cut before the members go: QObject drops its connections only in its own destructor, and a
    // changed() arriving in between would reach a half-destroyed controller.
    QObject::disconnect(m_sessions.connection);
}

bool ExtractionSectionsController::hasItems() const
{
    return shownNote() && shownNote()->extractions() && shownNote()->extractions()->hasAny();
}

bool ExtractionSectionsController::isAsked(const QString &question) const
{
    NoteConversationsNotifier *sessions = m_sessions.get();
    // No watch, because no note is shown or follow() failed, counts as not asked; so does a state
    // without a value, which is read as an empty list.
    if (!sessions)
        return false;
    return findAskSession(sessions->state().value.value_or(QList<ChatSession>()), question).has_value();
}

void ExtractionSectionsController::rebuild()
{
    // Must precede the rows, whose asked flags read m_sessions. It returns early while the note id
    // is the same, so repeated rebuilds keep the same watch.
    follow(m_sessions, noteSessionsProvider, QStringLiteral("sessions"));
    m_sections.clear();
    m_hidden.clear();
    // Runs on every way out, so a note without items empties the row model too instead of leaving
    // the previous rows.
    const auto showRows = qScopeGuard([this] {
        QList<QVariantMap> rows;
        for (const QVariant &entry : std::as_const(m_sections))
            rows.append(entry.toMap());
        m_sectionRows.setRows(std::move(rows));
    });
    if (!hasItems())
        return;
    const OverviewExtraction &extraction = *shownNote()->extractions();
    const QString open = openKey();
    const AppLocalizations &text = l10n();
    for (const QString &section : extraction_layout::shownSections(extraction, open)) {
        // Action items get no entry here, so section() returns an empty map for them.
        if (section == extractionSections::actionItems)
            continue;
        QVariantMap entry = sectionHead(text, section);
        QVariantList rows;
        QStringList keys;
        if (section == extractionSections::qa) {
            for (const OverviewQA &item : extraction.qa()) {
                const QString key = extraction_layout::qaKey(item);
                keys << key;
                // An item without an id can't be addressed by editQuestion(), so it is neither
                // editable nor marked as being edited, even if its key is the open one.
                rows.append(QVariantMap{{"key", key}, {"id", item.id.value_or(QString())}, {"question", item.question},
                                        {"answer", item.answer.value_or(QString())}, {"editable", item.id.has_value()},
                                        {"editing", item.id && key == open}});
            }
        } else {
            const QStringList items = extraction_layout::itemsOf(extraction, section);
            const bool asks = section == extractionSections::questions;
            for (qsizetype index = 0; index < items.size(); ++index) {
                const QString key = extraction_layout::rowKey(section, index, items.at(index));
                keys << key;
                rows.append(QVariantMap{{"key", key}, {"index", int(index)}, {"text", items.at(index)},
                                        {"editing", key == open}, {"asked", asks && isAsked(items.at(index))}});
            }
        }
        // Counts all rows, not just those the view shows: seven items give indexes 0 to 6 and a
        // count of 7.
        entry[QStringLiteral("count")] = int(rows.size());
        entry[QStringLiteral("rows")] = rows;
        entry[QStringLiteral("forced")] = extraction_layout::forcedOpen(keys, open);
        entry[QStringLiteral("quote")] = section == extractionSections::quotes;
        entry[QStringLiteral("ask")] = section == extractionSections::questions;
        entry[QStringLiteral("qa")] = section == extractionSections::qa;
        entry[QStringLiteral("addKey")] = extraction_layout::addKey(section);
        m_sections.append(entry);
    }
    for (const QString &section : extraction_layout::hiddenPickerSections(extraction, open))
        m_hidden.append(sectionHead(text, section));
}

QVariantMap ExtractionSectionsController::section(const QString &name) const
{
    for (const QVariant &entry : m_sections) {
        const QVariantMap map = entry.toMap();
        if (map.value(QStringLiteral("section")).toString() == name)
            return map;
    }
    return {};
}

void ExtractionSectionsController::editString(const QString &section, int index, const QString &oldText,
                                              const QString &newText)
{
    // The returned task is dropped but its coroutine runs on; it takes its arguments by value
    // because these references may not outlast the call.
    editTask(section, index, oldText, newText);
}

QCoro::Task<> ExtractionSectionsController::editTask(QString section, int index, QString oldText, QString newText)
{
    QPointer<ExtractionSectionsController> self(this);
    QPointer<SnackBarMessenger> messenger = this->messenger();
    // The key uses the old text because rebuild() keyed the open row with it; with the new text,
    // saveFinished would name a row that isn't open.
    QCoro::Task<std::optional<SummaryEditOutcome>> saving = saveLine(
        extraction_layout::rowKey(section, index, oldText), messenger,
        [index, oldText, section, newText](SummaryEditService &edits, Note note) {
            return edits.editStringItem(note.extractions().value_or(OverviewExtraction()), index, note, oldText, section,
                                        newText);
        });
    const std::optional<SummaryEditOutcome> outcome = co_await std::move(saving);
    // None means saveLine() has already shown why, or the controller is gone, so no member may be
    // touched here.
    if (!outcome)
        co_return;
    // What follows comes once the editor has given way to the line.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (!self)
        co_return;
    if (!outcome->substitution) {
        toast(messenger, true, summaryUpdated());
        co_return;
    }
    QCoro::Task<std::optional<QString>> capturing = captureTerm(*outcome->substitution, latestNote().id());
    const std::optional<QString> captureId = co_await std::move(capturing);
    if (!self)
        co_return;
    // Finishes before the closing toast, so the undo offer doesn't appear while the fix across the
    // note is still being offered. latestNote() is read afresh because the note may have changed
    // during the capture.
    QCoro::Task<> offering = offerPropagation(latestNote(), *outcome->substitution);
    co_await std::move(offering);
    if (!self)
        co_return;
    // With no capture id there is nothing an undo could take back, so the plain confirmation is
    // shown.
    if (!captureId) {
        toast(messenger, true, summaryUpdated());
        co_return;
    }
    showCaptureUndo(messenger, outcome->substitution->second,
                    l10n().text(QStringLiteral("We’ll spell it this way next time"),
                                QStringLiteral("နောက်တစ်ခါ ဒီအတိုင်း စာလုံးပေါင်းပေးပါမယ်")),
                    *captureId);
}

void ExtractionSectionsController::deleteString(const QString &section, int index, const QString &text)
{
    deleteTask(section, index, text);
}

// Unlike the other writes this bypasses saveLine(), so errors, refusals and the success message
// are handled here and no saveFinished is emitted.
QCoro::Task<> ExtractionSectionsController::deleteTask(QString section, int index, QString text)
{
    QPointer<ProviderScope> scope = this->scope();
    if (!scope || !shownNote())
        co_return;
    // The row goes with the removal and the sections may go too: the undo holds on to the window's messenger
    // and the provider scope only.
    QPointer<SnackBarMessenger> messenger = this->messenger();
    // The texts are fetched before the wait, since l10n() is the controller's and the undo may be
    // pressed after it is gone.
    const AppLocalizations &texts = l10n();
    const QString removed = texts.text(QStringLiteral("Removed from the summary"), QStringLiteral("အနှစ်ချုပ်ထဲက ဖယ်ပြီးပါပြီ"));
    const QString undo = texts.text(QStringLiteral("Undo"), QStringLiteral("ပြန်ယူမယ်"));
    const QString changedAlready = texts.text(QStringLiteral("That line had already changed, so nothing was removed."),
                                              QStringLiteral("အဲဒီစာကြောင်းက ပြောင်းသွားပြီးသားမို့ ဘာမှ မဖယ်ခဲ့ပါ။"));
    const QString refused = texts.text(QStringLiteral("Couldn't put that line back."),
                                       QStringLiteral("အဲဒီစာကြောင်းကို ပြန်မထည့်နိုင်ခဲ့ပါ။"));
    const Note note = latestNote();
    SummaryEditOutcome outcome;
    try {
        // The text goes along with the index, since the index alone could point at another line
        // once the list has changed.
        QCoro::Task<SummaryEditOutcome> removing = scope->read(summaryEditServiceProvider)
                                                       .removeItem(note.extractions().value_or(OverviewExtraction()),
                                                                   note, section, index, std::nullopt, text);
        outcome = co_await std::move(removing);
    } catch (...) {
        toast(messenger, false, friendlyErrorMessage(std::current_exception()));
        co_return;
    }
    if (!messenger)
        co_return;
    if (!outcome.applied) {
        messenger->showToast(toastEntry(SnackBarEntry::Kind::error, changedAlready));
        co_return;
    }
    SnackBarEntry entry = toastEntry(SnackBarEntry::Kind::undo, removed);
    entry.actionLabel = undo;
    entry.durationMs = SnackBarMessenger::kUndoMs;
    // Captures copies and guarded pointers, not this, so undo can still be pressed after the
    // controller is destroyed. A line removed at index 2 is handed back with index 2.
    entry.action = [scope, note, section, text, index, messenger, refused] {
        putLineBack(scope, note, section, text, index, messenger, refused);
    };
    messenger->showUndo(entry);
}

void ExtractionSectionsController::addString(const QString &section, const QString &text)
{
    addTask(section, text);
}

QCoro::Task<> ExtractionSectionsController::addTask(QString section, QString text)
{
    QPointer<SnackBarMessenger> messenger = this->messenger();
    // This is the key pickSection() opens, so a successful save closes that editor. No index is
    // passed, unlike in putLineBack().
    QCoro::Task<std::optional<SummaryEditOutcome>> saving =
        saveLine(extraction_layout::addKey(section), messenger, [section, text](SummaryEditService &edits, Note note) {
            return edits.addStringItem(note.extractions().value_or(OverviewExtraction()), note, section, text);
        });
    // A value also means the controller is still there, as saveLine() gives none when it is gone,
    // so toast() needs no further check.
    if (co_await std::move(saving))
        toast(messenger, true, summaryUpdated());
}

void ExtractionSectionsController::editQuestion(const QString &id, const QString &oldQuestion, const QString &newText)
{
    questionTask(id, oldQuestion, newText);
}

QCoro::Task<> ExtractionSectionsController::questionTask(QString id, QString oldQuestion, QString newText)
{
    QPointer<SnackBarMessenger> messenger = this->messenger();
    // The item is addressed by id, not position, and the key must equal the one qaKey() gave the
    // row; id q1 gives qa#q1 here.
    QCoro::Task<std::optional<SummaryEditOutcome>> saving = saveLine(
        QStringLiteral("qa#") + id, messenger, [id, oldQuestion, newText](SummaryEditService &edits, Note note) {
            return edits.editObjectItem(note.extractions().value_or(OverviewExtraction()), id, note, oldQuestion,
                                        extractionSections::qa, newText);
        });
    // A question's correction is never a vocabulary word nor offered for the whole note.
    if (co_await std::move(saving))
        toast(messenger, true, summaryUpdated());
}

void ExtractionSectionsController::pickSection(const QString &section)
{
    // Goes through openEdit(), so an unsaved change in another line is asked about before the
    // section's add line opens.
    openEdit(extraction_layout::addKey(section));
}

void ExtractionSectionsController::ask(const QString &question)
{
    if (!scope() || !shownNote() || regenerating())
        return;
    // Recorded before asking, so cached tells whether a session for the question already existed,
    // not one this call may open.
    track(QStringLiteral("summary_item_asked"),
          {{"kind", "question"}, {"cached", isAsked(question)}, {"surface", "summary"}});
    askAboutNoteOrResume(scope(), view(), *shownNote(), question);
}

} // namespace corvella
