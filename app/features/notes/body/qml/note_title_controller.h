#pragma once

// The note's title for the page's header views: the date line, renaming through the sheet, and the title's
// regeneration (by hand from the menu, and once by itself for a placeholder title).

#include "core/providers/scope_attached_object.h"
#include "features/notes/body/note_title_rules.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QVariant>

#include <memory>

namespace corvella {

class NotesNotifier;
class ProviderScope;

class NoteTitleController : public ScopeAttachedObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant note READ note WRITE setNote NOTIFY noteChanged)
    Q_PROPERTY(QString languageCode MEMBER m_languageCode WRITE setLanguageCode NOTIFY noteChanged)
    Q_PROPERTY(QString shownTitle READ shownTitle NOTIFY noteChanged)
    Q_PROPERTY(QString dateLine READ dateLine NOTIFY noteChanged)
    Q_PROPERTY(bool regenerating READ regenerating NOTIFY regeneratingChanged)

public:
    explicit NoteTitleController(QObject *parent = nullptr);
    ~NoteTitleController() override;

    QVariant note() const;
    void setNote(const QVariant &note);
    void setLanguageCode(const QString &code);
    // The title, or "Untitled Note" while it is empty.
    QString shownTitle() const;
    QString dateLine() const;
    bool regenerating() const;

    // What the rename field keeps of typed or pasted text.
    Q_INVOKABLE QString cleanInput(const QString &text) const { return withoutLineBreaks(text); }
    Q_INVOKABLE bool canSave(const QString &text) const { return !withoutLineBreaks(text).trimmed().isEmpty(); }
    // Saves the sheet's text when it is a new title; only the title is written.
    Q_INVOKABLE void rename(const QString &fieldText, const QString &startTitle);
    Q_INVOKABLE void regenerate(QQuickItem *context);

signals:
    void noteChanged();
    void regeneratingChanged();
    void message(const QString &text);
    void renameFailed(const QString &text);

protected:
    void attachTo(ProviderScope &scope) override;

private:
    void attach(ProviderScope *scope);

    QPointer<ProviderScope> m_scope;
    class PageTitleCalls;
    std::shared_ptr<PageTitleCalls> m_titleCalls;
    std::unique_ptr<NoteTitleRegenerator> m_regenerator;
    std::optional<Note> m_note;
    QString m_languageCode;
};

} // namespace corvella
