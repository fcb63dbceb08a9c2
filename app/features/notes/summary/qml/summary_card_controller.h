#pragma once

// The summary card's logic for its view: what the header and body show for the note, the inline edit of the
// summary, the edit hint, saving a correction (with the vocabulary capture it may lead to), and
// regenerating the summary, optionally translated. Dialogs, sheets and toasts are the view's: the controller
// asks for them through signals.

#include "core/providers/scope_attached_object.h"
#include "domain/notes/summary_edits/overview_has_versions_notifier.h"
#include "core/state/property_group_values.h"
#include "domain/notes/models/note.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariant>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace corvella {

class NoteInlineEditNotifier;
class OverviewHasVersionsNotifier;
class SummaryRegenerations;
class SummaryRegenerator;

class SummaryCardController : public ScopeAttachedObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant note READ note WRITE setNote NOTIFY noteChanged)
    // Changing it builds the texts again in the view's language.
    Q_PROPERTY(QString languageCode MEMBER m_languageCode WRITE setLanguageCode NOTIFY languageCodeChanged)
    Q_PROPERTY(bool hasSummary READ hasSummary NOTIFY summaryChanged)
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY summaryChanged)
    Q_PROPERTY(bool edited READ edited NOTIFY summaryChanged)
    Q_PROPERTY(bool isTranslated READ isTranslated NOTIFY translationChanged)
    Q_PROPERTY(QString translatedText READ translatedText NOTIFY translationChanged)
    Q_PROPERTY(bool regenerating READ regenerating NOTIFY regeneratingChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY editingChanged)
    Q_PROPERTY(bool hasHistory READ hasHistory NOTIFY hasHistoryChanged)
    Q_PROPERTY(bool showHint READ showHint NOTIFY editingChanged)
    Q_PROPERTY(bool canShareMinutes READ canShareMinutes NOTIFY offersChanged)
    Q_PROPERTY(bool hasMap READ hasMap NOTIFY offersChanged)
    // The address of the view listing the note's AI activity; empty while no part provides one.
    Q_PROPERTY(QString aiActivityComponent READ aiActivityComponent NOTIFY offersChanged)

public:
    static const QString kHintSeenKey;

    explicit SummaryCardController(QObject *parent = nullptr);
    ~SummaryCardController() override;

    // For tests that build the controller outside a QML engine.
    void attach(ProviderScope *scope);

    QVariant note() const;
    void setNote(const QVariant &note);
    void setLanguageCode(const QString &code);

    bool hasSummary() const;
    QString summaryText() const;
    bool edited() const { return m_note && m_note->summaryEditedAt(); }
    bool isTranslated() const;
    QString translatedText() const;
    bool regenerating() const;
    bool editing() const;
    bool hasHistory() const;
    bool showHint() const { return m_hintSeen == std::optional<bool>(false) && !editing(); }
    bool canShareMinutes() const;
    bool hasMap() const;
    QString aiActivityComponent() const;

    // A tap on the summary: retires the hint for good and opens the editor, asking first when another line of
    // the note holds an unsaved change.
    Q_INVOKABLE void openEditor();
    Q_INVOKABLE void markDirty(bool dirty);
    Q_INVOKABLE void closeEditor();
    // The answer to confirmDiscardRequested: true to throw the change away.
    Q_INVOKABLE void answerDiscard(bool discard);
    Q_INVOKABLE void dismissHint();
    // Saves the editor's text; saveFinished tells whether the editor may close.
    Q_INVOKABLE void saveSummary(const QString &text);
    // Re-summarize (source "icon") or Translate (source "translate"): asks for the length sheet, after the
    // discard question when a line holds an unsaved change. The view has checked the connection.
    Q_INVOKABLE void resummarize(const QString &source, bool translate);
    // One regeneration; "ORIGINAL" or an empty code sends no language.
    Q_INVOKABLE void generate(const QString &language);
    Q_INVOKABLE void undoCapture(const QString &captureId);
    Q_INVOKABLE void shareAsMinutes(QObject *context);
    Q_INVOKABLE void openMap(QObject *context);

signals:
    void noteChanged();
    void languageCodeChanged();
    // The summary's text and whether the user edited it.
    void summaryChanged();
    void translationChanged();
    void regeneratingChanged();
    // The inline editor opened or closed, or the hint went away.
    void editingChanged();
    void hasHistoryChanged();
    // What the card offers beside the summary: minutes, the map, the AI activity.
    void offersChanged();
    void confirmDiscardRequested();
    void discardAnswered();
    void lengthSheetRequested(const QString &startingLanguage, bool edited);
    void saveFinished(bool saved);
    // kind: "success" or "error".
    void toast(const QString &kind, const QString &message);
    void vocabularyCaptured(const QString &message, const QString &subtitle, const QString &captureId);

protected:
    void attachTo(ProviderScope &scope) override;

private:
    QCoro::Task<> openEditorTask();
    QCoro::Task<> saveTask(QString text);
    QCoro::Task<> resummarizeTask(QString source, bool translate);
    QCoro::Task<> generateTask(QString language);
    QCoro::Task<bool> askDiscard();
    void watchNote();
    void readHint();
    // Emits the signal of each group whose values changed.
    void refresh();

    QPointer<ProviderScope> m_scope;
    std::optional<Note> m_note;
    QString m_languageCode;
    std::optional<bool> m_hintSeen;
    bool m_lastDiscardAnswer = false;
    struct Watches;
    std::unique_ptr<Watches> m_watches;
    // Shared with a run in progress, which goes on when the card goes away.
    std::shared_ptr<SummaryRegenerator> m_regenerator;
    PropertyGroupValues m_summary;
    PropertyGroupValues m_translation;
    PropertyGroupValues m_regenerating;
    PropertyGroupValues m_editing;
    PropertyGroupValues m_hasHistory;
    PropertyGroupValues m_offers;
};

} // namespace corvella
