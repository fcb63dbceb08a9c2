#pragma once

#include <QMap>
#include <QString>

namespace corvella {

class AppLocalizations;

// The community's texts by thread type and status, in the language of the catalogue given, or of the app's
// current one.

// The singular label of each known thread type ("question" → "Question"); other types have none.
QMap<QString, QString> threadTypeLabels();
// The label of each request status that a request shows ("planned" → "Planned"); "open" and others have none.
QMap<QString, QString> requestStatusLabels();
// The new-post button of a type ("New question"), "New post" for a type without one.
QString newThreadLabel(const AppLocalizations &l10n, const QString &type);
// The title of an empty list of a type ("No questions yet"), "No posts yet" for a type without one.
QString emptyThreadsLabel(const AppLocalizations &l10n, const QString &type);

} // namespace corvella
