/*
 * Gathers one note's chip values from the note, its folder, the profile and the live
 * transcription, and recomputes them together whenever one of these or the app language changes.
 * Every such change ends in refresh(), which fills the fields and then lets announce() signal the
 * groups that differ. The scope may arrive after the note: until then the values come from the
 * note alone, and attach() catches up.
 */
#include "features/notes/detail/note_chips_model.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/utils/folder_options.h"
#include "domain/folders/models/folder.h"
#include "domain/folders/state/folders_notifier.h"
#include "features/notes/detail/note_chip_texts.h"
#include "features/notes/detail/note_detail_conditions.h"
#include "features/notes/detail/note_detail_seams.h"
#include "domain/notes/presentation/note_live_status.h"

namespace corvella {

NoteChipsModel::NoteChipsModel(QObject *parent)
    : QObject(parent)
{
    // Needs no scope, so the texts follow the language even in a model that has none.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &NoteChipsModel::refresh);
    refresh();
}

NoteChipsModel::NoteChipsModel(ProviderScope &scope, QObject *parent)
    : NoteChipsModel(parent)
{
    attach(&scope);
}

// Members are destroyed before QObject drops its connections, so the folder signal is cut first;
// otherwise it could still call refresh() while the watch is being released.
NoteChipsModel::~NoteChipsModel()
{
    disconnect(m_folderConnection);
}

void NoteChipsModel::componentComplete()
{
    // A model built with a scope in C++ is already attached; attaching again would connect its
    // signals twice.
    if (!m_scope)
        attach(ProviderScope::of(this));
}

void NoteChipsModel::attach(ProviderScope *scope)
{
    m_scope = scope;
    if (scope) {
        connect(&scope->read(noteDetailProfileProvider), &NoteDetailProfile::changed, this, &NoteChipsModel::refresh);
        connect(&scope->read(noteLiveStatusProvider), &NoteLiveStatus::noteChanged, this, [this](const QString &id) {
            // The status reports on all notes, so changes to others are ignored.
            if (id == m_note.id())
                refresh();
        });
    }
    // The folder is followed before refreshing, since refresh() reads the name, icon and colour
    // through the watch.
    followFolder();
    refresh();
}

void NoteChipsModel::setNoteValue(const QVariant &value)
{
    setNote(value.value<Note>());
}

void NoteChipsModel::setNote(const Note &note)
{
    m_note = note;
    emit noteChanged();
    // The watch has to move to the new note's folder before refresh(), which would otherwise show
    // the previous folder.
    followFolder();
    refresh();
}

void NoteChipsModel::followFolder()
{
    // An unchanged id keeps the running watch. Without a scope the id is not recorded either, so
    // the call from attach() still sees a difference and starts the watch.
    if (!m_scope || m_note.folderId() == m_followedFolderId)
        return;
    // The old connection and watch go first, so a late change of the previous folder no longer
    // triggers a refresh. An absent or empty new id then simply leaves no folder.
    disconnect(m_folderConnection);
    m_folder = {};
    m_followedFolderId = m_note.folderId();
    if (m_followedFolderId && !m_followedFolderId->isEmpty()) {
        m_folder = m_scope->watch(folderByIdProvider, *m_followedFolderId);
        if (FolderByIdNotifier *folder = m_folder.get())
            m_folderConnection = connect(folder, &FolderByIdNotifier::folderChanged, this, &NoteChipsModel::refresh);
    }
}

void NoteChipsModel::refresh()
{
    const AppLocalizations &l10n = l10nForCurrentLocale();
    m_languageLabel = noteLanguageLabel(l10n, m_note.language());
    std::optional<QString> level;
    std::optional<int> retention;
    // Without a scope the level and the keep period stay unset, which gives the grey colour and
    // the general audio wording.
    if (m_scope) {
        const NoteDetailProfile &profile = m_scope->read(noteDetailProfileProvider);
        if (m_note.styleId())
            level = profile.styleLevel(*m_note.styleId());
        retention = profile.audioRetentionDays();
        const VoiceMemoTranscribeState transcription = m_scope->read(noteLiveStatusProvider).transcribeState(m_note.id());
        m_transcribing = transcriptionBusy(transcription.step);
        // The message is kept only in the error step, so it disappears as soon as a retry begins.
        m_transcriptionError = transcription.step == VoiceMemoTranscribeStep::error ? transcription.errorMessage.value_or(QString())
                                                                                    : QString();
    }
    m_styleColor = styleLevelColor(level);
    m_audioRemovedText = corvella::audioRemovedText(l10n, retention);
    // Cleared before the lookup: a folder that is gone or not yet loaded leaves an empty name, and
    // hasFolder() is false.
    m_folderName.clear();
    m_folderIcon.clear();
    m_folderColor = QColor();
    if (FolderByIdNotifier *folder = m_folder.get()) {
        if (const auto &found = folder->folder()) {
            m_folderName = found->name();
            // The sidebar's folder glyphs, so that a folder looks the same everywhere.
            m_folderIcon = QStringLiteral("qrc:/qt/qml/Corvella/ShellSideNav/icons/folder-") + corvella::folderIcon(found->icon()).key
                + QStringLiteral(".svg");
            m_folderColor = QColor::fromRgba(corvella::folderColor(found->color()));
        }
    }
    announce();
}

// Runs after all fields are written, so a handler of the first signal already reads the new values
// of the other groups. The style name and public state come straight from the note, and are
// compared here like the computed ones.
void NoteChipsModel::announce()
{
    if (m_languageGroup.changedTo({m_languageLabel}))
        emit languageLabelChanged();
    if (m_styleGroup.changedTo({styleName(), m_styleColor}))
        emit styleChanged();
    if (m_folderGroup.changedTo({m_folderName, m_folderIcon, m_folderColor}))
        emit folderChanged();
    if (m_isPublicGroup.changedTo({isPublic()}))
        emit isPublicChanged();
    if (m_audioRemovedGroup.changedTo({m_audioRemovedText}))
        emit audioRemovedTextChanged();
    if (m_transcriptionGroup.changedTo({m_transcribing, m_transcriptionError}))
        emit transcriptionChanged();
}

} // namespace corvella
