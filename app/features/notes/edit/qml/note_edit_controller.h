#pragma once

// Edit mode for the editor view: starts on the page's note once it is given the page, follows the editor's
// text, applies the toolbar's buttons, cancels (asking first when there are changes) and saves. The page's
// editing and saving flags follow the session, and the page's back action while editing cancels here.

#include "features/notes/detail/note_detail_screen_state.h"
#include "features/notes/edit/note_edit_session.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

namespace corvella {

class NoteInlineEditNotifier;

class NoteEditController : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(corvella::NoteDetailScreenState *page READ page WRITE setPage NOTIFY pageChanged)
    // The item whose window shows the messages.
    Q_PROPERTY(QQuickItem *context MEMBER m_context NOTIFY pageChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY editingChanged)
    Q_PROPERTY(bool dirty READ dirty NOTIFY dirtyChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    // What the editor starts with: the note's displayed body.
    Q_PROPERTY(QString startText READ startText NOTIFY editingChanged)
    // The note's title, or "Untitled Note".
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    // The toolbar's buttons in order: {icon, face, tooltip}.
    Q_PROPERTY(QVariantList buttons READ buttons NOTIFY titleChanged)

public:
    explicit NoteEditController(QObject *parent = nullptr);
    ~NoteEditController() override;

    void classBegin() override { }
    void componentComplete() override;

    NoteDetailScreenState *page() const { return m_page; }
    void setPage(NoteDetailScreenState *page);
    bool editing() const { return m_session && m_session->editing(); }
    bool dirty() const { return m_session && m_session->dirty(); }
    bool saving() const { return m_session && m_session->saving(); }
    QString startText() const { return m_session ? m_session->baseline() : QString(); }
    QString title() const;
    QVariantList buttons() const;

    // Enters edit mode on the note the page shows, unless already editing.
    Q_INVOKABLE void start();
    Q_INVOKABLE void textChanged(const QString &text);
    // Cancel or back: nothing while saving; asks through discardRequested when there are changes.
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void answerDiscard(bool discard);
    Q_INVOKABLE void save(const QString &text);
    // The editor's value after toolbar button `index`: {text, selectionStart, selectionEnd}.
    Q_INVOKABLE QVariantMap applyButton(int index, const QString &text, int selectionStart, int selectionEnd) const;

    // For code that is not a view: the same as save, awaited.
    QCoro::Task<> saveAndWait(QString text);

signals:
    void pageChanged();
    void editingChanged();
    void dirtyChanged();
    void savingChanged();
    void titleChanged();
    // Unsaved changes would be lost: the view asks and answers with answerDiscard.
    void discardRequested();
    void saveFailed(const QString &message);

private:
    void attach();

    QPointer<NoteDetailScreenState> m_page;
    QPointer<QQuickItem> m_context;
    QPointer<ProviderScope> m_scope;
    ProviderWatch<NoteInlineEditNotifier> m_inlineEdit;
    std::unique_ptr<NoteEditSession> m_session;
    QMetaObject::Connection m_backConnection;
    QMetaObject::Connection m_noteConnection;
    bool m_completed = false;
};

} // namespace corvella
