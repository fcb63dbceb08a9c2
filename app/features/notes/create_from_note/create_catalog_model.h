#pragma once

// The catalogue "Create from this note" for its view: the output language (kept or translated, with its
// language chips), every quick action, every style with its filter chips, and the request a pick makes. It
// follows the note's documents, so that the marks of existing documents appear once their list has loaded.

#include "features/chat/models/chat_session.h"
#include "features/notes/create_from_note/note_style_catalog.h"
#include "features/notes/models/note.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariant>

namespace corvella {

class NoteConversationsNotifier;

class CreateCatalogModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariant note READ noteValue WRITE setNoteValue NOTIFY changed)
    Q_PROPERTY(QString languageCode READ languageCode WRITE setLanguageCode NOTIFY changed)
    // "ORIGINAL" or the code of the language to translate into.
    Q_PROPERTY(QString outputLanguage READ outputLanguage NOTIFY changed)
    Q_PROPERTY(QString translateTarget READ translateTarget NOTIFY changed)
    Q_PROPERTY(bool translating READ translating NOTIFY changed)
    // {code, label, flag, selected, opensPicker} per chip, before "More".
    Q_PROPERTY(QVariantList languageChips READ languageChips NOTIFY changed)
    // {id, label, selected}: "All", "My styles" when there is a custom style, the categories that hold a style.
    Q_PROPERTY(QVariantList filterChips READ filterChips NOTIFY changed)
    Q_PROPERTY(QVariantList actions READ actions NOTIFY changed)
    // The filtered styles: {id, name, level, cached}.
    Q_PROPERTY(QVariantList styles READ styles NOTIFY changed)

public:
    explicit CreateCatalogModel(QObject *parent = nullptr);
    ~CreateCatalogModel() override;

    void classBegin() override { }
    void componentComplete() override;
    void attach(ProviderScope *scope);

    QVariant noteValue() const { return m_note ? QVariant::fromValue(*m_note) : QVariant(); }
    void setNoteValue(const QVariant &value);
    const QString &languageCode() const { return m_languageCode; }
    void setLanguageCode(const QString &code);

    const QString &outputLanguage() const { return m_outputLanguage; }
    const QString &translateTarget() const { return m_translateTarget; }
    bool translating() const;
    QVariantList languageChips() const;
    QVariantList filterChips() const;
    QVariantList actions() const;
    QVariantList styles() const;

    // The toggle: false keeps the note's language, true translates into the translate target.
    Q_INVOKABLE void setTranslating(bool translating);
    // A featured chip, or the language picker's answer: both the output language and the translate target.
    // "ORIGINAL" and an empty code change nothing.
    Q_INVOKABLE void chooseLanguage(const QString &code);
    Q_INVOKABLE void setFilter(const QString &filter);
    // The request of a pick (see documentRequestMap); empty for an index out of range.
    Q_INVOKABLE QVariantMap pickAction(int index) const;
    Q_INVOKABLE QVariantMap pickStyle(int index) const;
    Q_INVOKABLE void createCustomStyle(QQuickItem *context);

signals:
    void changed();

private:
    void follow();
    QList<ChatSession> documents() const;
    QList<StyleItem> allStyles() const;
    QList<StyleItem> shownStyles() const;

    QPointer<ProviderScope> m_scope;
    std::optional<Note> m_note;
    QString m_languageCode;
    QString m_outputLanguage;
    QString m_translateTarget;
    QString m_filter;
    ProviderWatch<NoteConversationsNotifier> m_documents;
    QMetaObject::Connection m_documentsConnection;
};

// Opens document mode from a view: `NoteDocuments.open(context, request, noteTitle)` with a request of
// documentRequestMap. The catalogue closes itself first, so the view that opened it is the context.
class NoteDocuments : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static void open(QQuickItem *context, const QVariantMap &request, const QString &noteTitle);
};

} // namespace corvella
