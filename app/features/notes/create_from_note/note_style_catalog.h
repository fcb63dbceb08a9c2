#pragma once

// What the create-from-note sections read of the user's writing styles, and the custom style form. Each
// answers "nothing" (empty lists, no form) until the styles are installed in their place with
// ProviderScope::overrideWith.

#include "core/models/style_category.h"
#include "core/models/style_item.h"
#include "providers/provider_scope.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <optional>

namespace corvella {

class NoteStyleCatalog : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~NoteStyleCatalog() override;

    // The user's library: their templates, then their custom styles by sort order and creation time.
    virtual QList<StyleItem> libraryStyles() const;
    // Every template of the catalogue.
    virtual QList<StyleItem> templates() const;
    virtual QList<StyleItem> customStyles() const;
    // By sort order.
    virtual QList<StyleCategory> categories() const;
    // How many of the user's notes are written in each style, by style id.
    virtual QHash<QString, int> usage() const;
    // Opens the form for a new custom style; the style arrives through changed().
    virtual void showCustomStyleForm(QPointer<QQuickItem> context);

signals:
    void changed();
};
extern const Provider<NoteStyleCatalog> noteStyleCatalogProvider;

} // namespace corvella
