/*
 * Reads the strip's values from the current note on every call and gives empty results when there
 * is no note, so bindings need no check of their own.
 */
#include "features/notes/meta/meta_strip_model.h"

#include "core/l10n/app_localizations.h"
#include "features/notes/meta/note_language_label.h"
#include "domain/who_spoke/people_editor.h"

namespace corvella {

QString MetaStripModel::category() const
{
    return note() ? note()->category().value_or(QString()) : QString();
}

QString MetaStripModel::languageLabel() const
{
    const QString language = note() ? note()->dominantLanguage().value_or(QString()) : QString();
    if (language.trimmed().isEmpty())
        return QString();
    return note_meta::noteLanguageLabel(l10n(), language);
}

QVariantList MetaStripModel::speakers() const
{
    QVariantList list;
    if (!note())
        return list;
    // A missing role and a blank one both come out as an empty string, while the name is passed on
    // untrimmed.
    for (const NoteSpeaker &speaker : note()->speakers())
        list.append(QVariantMap{{QStringLiteral("name"), speaker.name},
                                {QStringLiteral("role"), speaker.role.value_or(QString()).trimmed()}});
    return list;
}

void MetaStripModel::editSpeakers(QQuickItem *context)
{
    // Does nothing until both a scope and a note are set.
    if (scope() && note())
        scope()->read(peopleEditorProvider).show(context, *note());
}

} // namespace corvella
