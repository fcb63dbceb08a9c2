/*
 * Connects the create catalog's opener to its QML view: once installed in a scope, asking the
 * provider for an opener gives one that calls `show` on CreateCatalog with the note.
 */
#include "features/notes/create_from_note/create_catalog_install.h"

#include "core/widgets/view_entry.h"
#include "features/notes/ai_column/create_catalog_opener.h"
#include "providers/provider_scope.h"

#include <QQmlEngine>

namespace corvella {

namespace {

class CatalogSheetOpener final : public CreateCatalogOpener
{
public:
    void show(QPointer<QQuickItem> context, Note note) override
    {
        // The engine is needed to turn the note into a script value. A destroyed item, or one
        // without an engine, opens nothing.
        QQmlEngine *engine = context ? qmlEngine(context.data()) : nullptr;
        if (!engine)
            return;
        callViewEntry(context, QStringLiteral("Corvella.NoteCreate"), QStringLiteral("CreateCatalog"),
                      QStringLiteral("show"), {engine->toScriptValue(QVariant::fromValue(note))},
                      QStringLiteral("noteAi"));
    }
};

} // namespace

void installCreateCatalog(ProviderScope &scope)
{
    scope.overrideWith(createCatalogOpenerProvider, [](ProviderScope &) -> std::unique_ptr<CreateCatalogOpener> {
        return std::make_unique<CatalogSheetOpener>();
    });
}

} // namespace corvella
