#pragma once

#include "core/models/style_template.h"
#include "domain/settings/providers/selected_style.h"
#include "providers/provider_scope.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

namespace corvella {

// The style in use, as the app's selected style: the style chosen in this run, else the loaded profile's
// default style, else the first template of the library, else none. It follows each of them as they change;
// the answer is not checked against the library (a deleted custom style stays the answer until something
// else changes it).
class StyleInUseNotifier : public SelectedStyleNotifier
{
    Q_OBJECT
public:
    explicit StyleInUseNotifier(ProviderScope &scope, QObject *parent = nullptr);

    static std::optional<QString> resolve(const std::optional<QString> &chosen,
                                          const std::optional<QString> &profileDefault,
                                          const QList<StyleTemplate> &library);

private:
    void recompute();

    QPointer<ProviderScope> m_scope;
};

} // namespace corvella
