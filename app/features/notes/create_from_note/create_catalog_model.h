#pragma once

// The catalogue "Create from this note" for its view: the output language (kept or translated, with its
// language chips), every quick action, every style with its filter chips, and the request a pick makes. It
// follows the note's documents, so that the marks of existing documents appear once their list has loaded.

#include "features/notes/create_from_note/note_style_catalog.h"
#include "features/notes/meta/note_section_model.h"

#include <QQmlEngine>
#include <QQuickItem>

namespace corvella {

class CreateCatalogModel : public NoteSectionModel
{
    Q_OBJECT
    QML_ELEMENT
    // "ORIGINAL" or the code of the language to translate into.
    Q_PROPERTY(QString outputLanguage READ outputLanguage NOTIFY changed)
    Q_PROPERTY(QString translateTarget READ translateTarget NOTIFY changed)
    Q_PROPERTY(bool translating READ translating NOTIFY changed)
    // {code, label, flag, selected, opensPicker} per chip, before "More".
    Q_PROPERTY(QVariantList languageChips READ languageChips NOTIFY changed)
    // {id, label, selected}: "All", "My styles" when there is a custom style, the categories that hold a style.
    Q_PROPERTY(QVariantList filterChips READ filterChips NOTIFY changed)
    Q_PROPERTY(QVariantList actions READ actions NOTIFY changed)
    // The filtered styles: {id, name, level, dotColor, cached}.
    Q_PROPERTY(QVariantList styles READ styles NOTIFY changed)

public:
    explicit CreateCatalogModel(QObject *parent = nullptr);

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
    // The request of a pick (ChatDocumentArgs::toVariantMap); empty for an index out of range.
    Q_INVOKABLE QVariantMap pickAction(int index) const;
    Q_INVOKABLE QVariantMap pickStyle(int index) const;
    Q_INVOKABLE void createCustomStyle(QQuickItem *context);

protected:
    void attached(ProviderScope &scope) override;
    // A catalogue opens on one note; its language choice starts over for another.
    void noteSwitched() override;

private:
    QList<StyleItem> allStyles() const;
    QList<StyleItem> shownStyles() const;

    QString m_outputLanguage;
    QString m_translateTarget;
    QString m_filter;
};

// Opens document mode from a view: `NoteDocuments.open(context, request, noteTitle)` with a request of
// ChatDocumentArgs::toVariantMap, in the page's Ask AI column when it has one, else as a sheet. The catalogue
// closes itself first, so the view that opened it is the context.
class NoteDocuments : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static void open(QQuickItem *context, const QVariantMap &request, const QString &noteTitle);
    // Shows the catalogue in the page's Ask AI column when the context is inside a page that has one; false
    // otherwise (the view then shows it as a sheet).
    Q_INVOKABLE static bool showCatalogInColumn(QQuickItem *context, const QVariant &note);
};

} // namespace corvella
