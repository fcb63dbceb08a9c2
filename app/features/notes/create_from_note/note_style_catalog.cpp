/*
 * Answers each style question with an empty result and logs a request for the form, so that
 * readers work through one interface whether or not an override is installed. The provider at the
 * end builds this plain class.
 */
#include "features/notes/create_from_note/note_style_catalog.h"

#include "logging/log.h"

namespace corvella {

NoteStyleCatalog::~NoteStyleCatalog() = default;

QList<StyleItem> NoteStyleCatalog::libraryStyles() const
{
    return {};
}

QList<StyleItem> NoteStyleCatalog::templates() const
{
    return {};
}

QList<StyleItem> NoteStyleCatalog::customStyles() const
{
    return {};
}

QList<StyleCategory> NoteStyleCatalog::categories() const
{
    return {};
}

QHash<QString, int> NoteStyleCatalog::usage() const
{
    return {};
}

void NoteStyleCatalog::showCustomStyleForm(QPointer<QQuickItem>)
{
    logLine(QStringLiteral("createFromNote"), QStringLiteral("no custom style form installed"));
}

// An override replaces this factory, so it has to return a NoteStyleCatalog or a subclass of it.
const Provider<NoteStyleCatalog> noteStyleCatalogProvider{
    "noteStyleCatalogProvider", [](ProviderScope &) { return std::make_unique<NoteStyleCatalog>(); }};

} // namespace corvella
