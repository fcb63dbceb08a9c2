#pragma once

#include "domain/vocabulary/models/vocabulary_term.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>

namespace corvella {

class IsOnlineNotifier;
class ProviderScope;
class VocabularyListNotifier;
class VocabularyRepository;

// The vocabulary screen at "/vocabulary": the saved list as rows, the search over it, adding a typed term,
// removing one with an undo that still works after the page has gone, and correcting a term's spelling.
class VocabularyScreenModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The item toasts and the undo bar are shown from.
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    // "loading" before the first list, "failed" when no list could be shown, else "list".
    Q_PROPERTY(QString phase READ phase NOTIFY listChanged)
    Q_PROPERTY(QString failureText READ failureText NOTIFY listChanged)
    // The terms that match the search: {id, term, variants, source}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY listChanged)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY listChanged)
    Q_PROPERTY(bool showSearch READ showSearch NOTIFY listChanged)
    // "No words match “…”" when the search keeps nothing; empty otherwise.
    Q_PROPERTY(QString noMatchText READ noMatchText NOTIFY listChanged)
    Q_PROPERTY(bool offline READ offline NOTIFY accessChanged)
    Q_PROPERTY(bool full READ full NOTIFY accessChanged)
    Q_PROPERTY(bool addEnabled READ addEnabled NOTIFY accessChanged)
    Q_PROPERTY(bool adding READ adding NOTIFY addChanged)
    // The add row's error, or the full text when the list is full and nothing else went wrong.
    Q_PROPERTY(QString addError READ addError NOTIFY addChanged)
    Q_PROPERTY(bool editSaving READ editSaving NOTIFY editChanged)
    Q_PROPERTY(QString editError READ editError NOTIFY editChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
public:
    // The search field shows once the whole list holds this many terms.
    static constexpr int kSearchFrom = 9;

    explicit VocabularyScreenModel(QObject *parent = nullptr);
    ~VocabularyScreenModel() override;

    void classBegin() override {}
    void componentComplete() override;
    // Used by componentComplete with the item's scope, and by tests.
    void attachTo(ProviderScope &scope);

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *view);
    QString phase() const;
    QString failureText() const;
    QVariantList rows() const;
    int totalCount() const { return int(allTerms().size()); }
    bool showSearch() const { return totalCount() >= kSearchFrom; }
    QString noMatchText() const;
    bool offline() const;
    bool full() const;
    bool addEnabled() const { return !offline() && !full(); }
    bool adding() const { return m_adding; }
    QString addError() const;
    bool editSaving() const { return m_editSaving; }
    QString editError() const { return m_editError; }
    QString query() const { return m_query; }
    void setQuery(const QString &query);

    // Pull to refresh and the status view's retry.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void clearAddError();
    Q_INVOKABLE void add(const QString &text);
    Q_INVOKABLE void remove(const QString &id);
    // Whether the edit dialog may save: not saving, something typed, and not the term as it is (a change of
    // letter case alone counts).
    Q_INVOKABLE bool canSave(const QString &current, const QString &text) const;
    Q_INVOKABLE void startEdit();
    Q_INVOKABLE void clearEditError();
    Q_INVOKABLE void saveEdit(const QString &id, const QString &current, const QString &text);
    Q_INVOKABLE void back();

    // The add row's refusal before anything is sent: full, or the same word in other letter case.
    static std::optional<QString> addRefusal(const QList<VocabularyTerm> &terms, const QString &trimmed);
    // The add row's error for a failed add, and the edit dialog's for a failed rename.
    static QString addFailureText(const std::exception_ptr &failure, const QString &trimmed);
    static QString renameFailureText(const std::exception_ptr &failure, const QString &trimmed);

signals:
    void viewChanged();
    void listChanged();
    void accessChanged();
    void addChanged();
    void editChanged();
    void queryChanged();
    // The add went through: the screen clears its field.
    void added();
    // The rename went through: the dialog closes.
    void editSaved();

private:
    QList<VocabularyTerm> allTerms() const;
    void onOnlineChanged(bool online);
    void setAdding(bool adding, std::optional<QString> error);
    QCoro::Task<> runAdd(QString trimmed);
    QCoro::Task<> runRemove(VocabularyTerm term);
    QCoro::Task<> runRename(QString id, QString trimmed);

    QPointer<ProviderScope> m_scope;
    QPointer<VocabularyListNotifier> m_list;
    QPointer<VocabularyRepository> m_repository;
    QPointer<IsOnlineNotifier> m_online;
    QPointer<QQuickItem> m_view;
    bool m_wasOnline = true;
    bool m_adding = false;
    QString m_addError;
    bool m_editSaving = false;
    QString m_editError;
    QString m_query;
};

} // namespace corvella
