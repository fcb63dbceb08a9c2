#include "features/notes/meta/meta_strip_model.h"

#include "core/l10n/app_localizations.h"
#include "features/notes/meta/note_language_label.h"
#include "logging/log.h"

namespace corvella {

PeopleEditor::~PeopleEditor() = default;

void PeopleEditor::show(QPointer<QQuickItem>, Note)
{
    logLine(QStringLiteral("metaStrip"), QStringLiteral("no people editor installed"));
}

const Provider<PeopleEditor> peopleEditorProvider{
    "peopleEditorProvider", [](ProviderScope &) { return std::make_unique<PeopleEditor>(); }};

MetaStripModel::MetaStripModel(QObject *parent)
    : QObject(parent)
{
}

MetaStripModel::~MetaStripModel() = default;

void MetaStripModel::componentComplete()
{
    attach(ProviderScope::of(this));
}

void MetaStripModel::attach(ProviderScope *scope)
{
    if (scope && !m_scope)
        m_scope = scope;
}

void MetaStripModel::setNoteValue(const QVariant &value)
{
    m_note = value.canConvert<Note>() ? std::optional<Note>(value.value<Note>()) : std::nullopt;
    emit changed();
}

void MetaStripModel::setLanguageCode(const QString &code)
{
    if (code == m_languageCode)
        return;
    m_languageCode = code;
    emit changed();
}

QString MetaStripModel::category() const
{
    return m_note ? m_note->category().value_or(QString()) : QString();
}

QString MetaStripModel::languageLabel() const
{
    const QString language = m_note ? m_note->dominantLanguage().value_or(QString()) : QString();
    if (language.trimmed().isEmpty())
        return QString();
    const AppLocalizations &l10n = lookupAppLocalizations(m_languageCode.isEmpty() ? QStringLiteral("en") : m_languageCode);
    return note_meta::noteLanguageLabel(l10n, language);
}

QVariantList MetaStripModel::speakers() const
{
    QVariantList list;
    if (!m_note)
        return list;
    for (const NoteSpeaker &speaker : m_note->speakers())
        list.append(QVariantMap{{QStringLiteral("name"), speaker.name},
                                {QStringLiteral("role"), speaker.role.value_or(QString()).trimmed()}});
    return list;
}

void MetaStripModel::editSpeakers(QQuickItem *context)
{
    if (m_scope && m_note)
        m_scope->read(peopleEditorProvider).show(context, *m_note);
}

} // namespace corvella
