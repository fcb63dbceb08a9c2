/*
 * Lets a view open document mode or the create catalogue without holding a scope itself: the scope
 * and the column are looked up from the context item on each call. Opening a document is
 * asynchronous, showing the catalogue answers at once.
 */
#include "features/notes/create_from_note/note_documents.h"

#include "features/notes/ai_column/note_chat_opening.h"
#include "features/notes/create_from_note/create_sections_model.h"
#include "providers/provider_scope.h"

#include <QCoroTask>

namespace corvella {

void NoteDocuments::open(QQuickItem *context, const QVariantMap &request, const QString &noteTitle)
{
    ProviderScope *scope = ProviderScope::of(context);
    // A context outside a scope, or an empty request, opens nothing and reports nothing.
    if (!scope || request.isEmpty())
        return;
    auto opening = openNoteDocument(scope, context, documentRequestFromMap(request), noteTitle);
    // The empty continuation drops the coroutine's result; the scope serves as its context object.
    QCoro::connect(std::move(opening), scope, [] { });
}

bool NoteDocuments::showCatalogInColumn(QQuickItem *context, const QVariant &note)
{
    const QVariantMap properties{{QStringLiteral("note"), note}, {QStringLiteral("openContext"), QVariant::fromValue(context)}};
    return openInNoteColumn(context, {{QStringLiteral("component"), QStringLiteral("qrc:/qt/qml/Corvella/NoteCreate/CreateCatalogSheet.qml")},
                                      {QStringLiteral("properties"), properties}});
}

} // namespace corvella
