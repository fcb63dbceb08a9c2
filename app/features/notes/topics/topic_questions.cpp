/*
 * Builds a topic's question and the analytics properties for asking it.
 */
#include "features/notes/topics/topic_questions.h"

#include "core/l10n/app_localizations.h"

namespace corvella {

namespace topics {

// TopicsSectionModel also finds earlier conversations by this text, so a changed wording no longer
// equals the questions built before.
QString questionFor(const AppLocalizations &l10n, const QString &topic)
{
    if (l10n.isMyanmar())
        return topic + QStringLiteral(" အကြောင်း ဘာတွေ ပြောခဲ့လဲ?");
    return QStringLiteral("What was said about ") + topic + QStringLiteral("?");
}

QVariantMap askedEventProperties(bool cached)
{
    return QVariantMap{{QStringLiteral("kind"), QStringLiteral("topic")}, {QStringLiteral("cached"), cached}};
}

} // namespace topics

} // namespace corvella
