#pragma once

#include "core/models/style_item.h"
#include "core/state/async_value.h"
#include "providers/provider_scope.h"

#include <QList>
#include <QObject>
#include <QPointer>

namespace corvella {

class UserCustomStylesNotifier;
class UserStyleLibraryNotifier;

// The user's styles in one list: the library's templates, then the custom styles. items() is the list without
// loading or error (what the two lists hold now), state() the same with them, for views that show a spinner or
// a retry. Both follow the two lists.
class UnifiedStyleLibrary : public QObject
{
    Q_OBJECT
public:
    using State = AsyncValue<QList<StyleItem>>;

    explicit UnifiedStyleLibrary(ProviderScope &scope, QObject *parent = nullptr);
    // A fixed list that follows nothing, for previews of the style views.
    explicit UnifiedStyleLibrary(QList<StyleItem> fixed, QObject *parent = nullptr);

    const State &state() const { return m_state; }
    const QList<StyleItem> &items() const { return m_items; }
    // The item of that id, none when the user has no such style.
    std::optional<StyleItem> find(const QString &styleId) const;

    // Templates through StyleItem::fromTemplate, then custom styles through fromCustom, of what each holds.
    static QList<StyleItem> join(const AsyncValue<QList<StyleTemplate>> &library,
                                 const AsyncValue<QList<UserStyle>> &custom);
    // Neither loading: the library's failure, else the custom styles', else the joined list. Either loading:
    // the joined list of what they hold, or loading when that is empty.
    static State unify(const AsyncValue<QList<StyleTemplate>> &library, const AsyncValue<QList<UserStyle>> &custom);

signals:
    void changed();

private:
    void recompute();

    QPointer<UserStyleLibraryNotifier> m_library;
    QPointer<UserCustomStylesNotifier> m_custom;
    State m_state;
    QList<StyleItem> m_items;
};

// Both the plain list (styleItemsProvider in the views' words) and the loading-aware one.
extern const Provider<UnifiedStyleLibrary> unifiedStyleLibraryProvider;

} // namespace corvella
