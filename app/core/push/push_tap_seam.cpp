/*
 * Supplies the default handling of a tapped push: the link goes to the app's content links, and
 * notification texts are shown unchanged.
 */
#include "core/push/push_tap_seam.h"

#include "core/router/content_links.h"
#include "providers/provider_scope.h"

namespace corvella {

namespace {

class OpenLinkPushTap final : public PushTapSeam
{
public:
    explicit OpenLinkPushTap(ProviderScope &scope) : m_scope(&scope) {}

    void open(QPointer<QObject> context, const PushTap &tap) override
    {
        // A tap without a link opens nothing. The notification id and the navigation flags play no
        // part in this default.
        if (m_scope && context && !tap.link.isEmpty())
            m_scope->read(contentLinksProvider).openContentLink(context, tap.link);
    }
    QString displayText(const QString &text) const override { return text; }

private:
    QPointer<ProviderScope> m_scope;
};

} // namespace

const Provider<PushTapSeam> pushTapSeamProvider{"pushTapSeamProvider",
    [](ProviderScope &scope) -> std::unique_ptr<PushTapSeam> { return std::make_unique<OpenLinkPushTap>(scope); }};

} // namespace corvella
