#pragma once

// What a topic chip asks the note's assistant, and how the ask is counted.

#include <QString>
#include <QVariantMap>

namespace corvella {

class AppLocalizations;

namespace topics {

// "What was said about Budget?"; in Burmese the topic comes first.
QString questionFor(const AppLocalizations &l10n, const QString &topic);

// The properties of the "summary_item_asked" event of a topic chip.
QVariantMap askedEventProperties(bool cached);

} // namespace topics

} // namespace corvella
