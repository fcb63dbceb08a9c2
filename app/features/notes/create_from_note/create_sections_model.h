#pragma once

// The create-from-note sections for their view: the note's quick actions and up to five styles, each marked
// when a document of it exists, and what a tap does: count it, then hand the request to the section's own
// handler (the chat sheet's) or to document mode. Follows the note's conversations and the user's styles.

#include "core/state/property_group_values.h"
#include "features/notes/ai_column/note_chat_seams.h"
#include "features/notes/create_from_note/note_style_catalog.h"
#include "domain/notes/data/note_prompts.h"
#include "features/notes/meta/note_section_model.h"

#include <QQmlEngine>
#include <QQuickItem>

namespace corvella {

class AppLocalizations;

class CreateSectionsModel : public NoteSectionModel
{
    Q_OBJECT
    QML_ELEMENT
    // "summary" under the summary view, "chat_sheet" in the chat sheet.
    Q_PROPERTY(QString surface MEMBER m_surface NOTIFY surfaceChanged)
    // When set, a chip's request goes to documentRequested instead of document mode.
    Q_PROPERTY(bool ownHandler MEMBER m_ownHandler NOTIFY ownHandlerChanged)
    // {key, label, icon, cached} per action.
    Q_PROPERTY(QVariantList actions READ actions NOTIFY actionsChanged)
    // {id, name, level, dotColor, cached} per style.
    Q_PROPERTY(QVariantList styles READ styles NOTIFY stylesChanged)

public:
    explicit CreateSectionsModel(QObject *parent = nullptr);

    QVariantList actions() const;
    QVariantList styles() const;

    Q_INVOKABLE void tapAction(int index, QQuickItem *context);
    Q_INVOKABLE void tapStyle(int index, QQuickItem *context);
    // Counts the catalogue's opening; the view then opens it.
    Q_INVOKABLE void catalogOpened();

signals:
    void surfaceChanged();
    void ownHandlerChanged();
    void actionsChanged();
    void stylesChanged();
    // The request (ChatDocumentArgs::toVariantMap) when the section has its own handler.
    void documentRequested(const QVariantMap &request);

protected:
    void attached(ProviderScope &scope) override;

private:
    // Emits the signal of each list whose values changed.
    void refresh();
    QList<StyleItem> shownStyles() const;
    void dispatch(const ChatDocumentArgs &request, QQuickItem *context);

    QString m_surface = QStringLiteral("summary");
    bool m_ownHandler = false;
    PropertyGroupValues m_actionsGroup;
    PropertyGroupValues m_stylesGroup;
};

// A request back from the map the views and the chat's handler see (ChatDocumentArgs::toVariantMap).
ChatDocumentArgs documentRequestFromMap(const QVariantMap &map);
// A chip as the views see it: {key, label, icon, cached} for an action, {id, name, level, dotColor, cached} for a
// style (the dot in the level's colour; the view uses its primary colour when level is empty).
QVariantMap actionChipEntry(const NoteAction &action, bool cached);
QVariantMap styleChipEntry(const AppLocalizations &l10n, const StyleItem &style, bool cached);

} // namespace corvella
