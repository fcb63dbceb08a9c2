/*
 * Holds what the user edits in the folder sheet and saves it through the actions it was given.
 * Typed text is cleaned and cut by acceptName before it is stored, and validity, counter and
 * preview are all worked out from that stored name. submit is a coroutine that locks the setters
 * and cancel through the saving flag, awaits the create or rename, then either shows an error and
 * unlocks or emits finished. The owner must call dispose when the sheet goes, so that a late save
 * stays silent.
 */
#include "features/notes/folder_sheets/folder_edit_sheet_state.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "features/notes/folder_sheets/folder_error_message.h"
#include "logging/log.h"

#include <QPointer>
#include <QTextBoundaryFinder>

#include <stdexcept>

namespace corvella {

namespace {

const QString kDefaultColor = QStringLiteral("slate");
const QString kDefaultIcon = QStringLiteral("folder");

// The offset just past the first `limit` user-perceived characters, or -1 when the text has no more.
qsizetype endOfCharacters(const QString &text, int limit)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() != -1) {
        // With a limit of 80, text of 81 characters stops at the 80th boundary and returns that
        // offset; text of exactly 80 ends there too, but at its own end, so the answer is -1 and
        // nothing is cut.
        if (++count == limit)
            return finder.position() < text.size() ? finder.position() : -1;
    }
    return -1;
}

} // namespace

// The name, colour and icon initialisers read m_existing, so it must stay declared before them. An
// existing name goes through acceptName as typed text does, and a folder without a colour or icon
// starts with the default key.
FolderEditSheetState::FolderEditSheetState(std::optional<Folder> existing, FolderEditActions actions, QObject *parent)
    : QObject(parent)
    , m_existing(std::move(existing))
    , m_actions(std::move(actions))
    , m_name(m_existing ? acceptName(m_existing->name()) : QString())
    , m_color(m_existing ? m_existing->color().value_or(kDefaultColor) : kDefaultColor)
    , m_icon(m_existing ? m_existing->icon().value_or(kDefaultIcon) : kDefaultIcon)
{
    // The texts of the name's preview and of the save button follow the app's language.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, [this] {
        emit nameChanged();
        emit saveLabelChanged();
    });
}

const QStringList &FolderEditSheetState::colorKeys()
{
    static const QStringList keys{QStringLiteral("slate"), QStringLiteral("rose"), QStringLiteral("amber"),
                                  QStringLiteral("emerald"), QStringLiteral("sky"), QStringLiteral("violet"),
                                  QStringLiteral("pink"), QStringLiteral("blue")};
    return keys;
}

const QStringList &FolderEditSheetState::iconKeys()
{
    static const QStringList keys{QStringLiteral("folder"), QStringLiteral("briefcase"), QStringLiteral("star"),
                                  QStringLiteral("heart"), QStringLiteral("book"), QStringLiteral("idea"),
                                  QStringLiteral("tag"), QStringLiteral("people"), QStringLiteral("flag")};
    return keys;
}

QString FolderEditSheetState::acceptName(const QString &typed)
{
    QString text = typed;
    // Breaks go before the cut so that they do not use up the limit. Nothing takes their place: a
    // pasted "a", line break, "b" becomes "ab".
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    text.remove(QChar(QChar::LineSeparator));
    text.remove(QChar(QChar::ParagraphSeparator));
    const qsizetype end = endOfCharacters(text, kMaxNameCharacters);
    if (end >= 0)
        text.truncate(end);
    return text;
}

int FolderEditSheetState::characterCount(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

bool FolderEditSheetState::isValidName(const QString &text)
{
    // This limit counts code units, while the field's limit counts visible characters. A name of
    // 50 emoji of two units each fits the field but measures 100 here, so it cannot be saved.
    const qsizetype units = text.trimmed().size();
    return units >= 1 && units <= kMaxNameCharacters;
}

QString FolderEditSheetState::counterText() const
{
    // Counts the name as held, with outer spaces, so the number matches the field rather than the
    // trimmed name that is saved.
    const int count = characterCount(m_name);
    if (count < kCounterFromCharacters)
        return QString();
    return QStringLiteral("%1/%2").arg(count).arg(kMaxNameCharacters);
}

QString FolderEditSheetState::previewName() const
{
    const QString trimmed = m_name.trimmed();
    return trimmed.isEmpty() ? l10nText(QStringLiteral("New folder"), QStringLiteral("ဖိုင်တွဲအသစ်")) : trimmed;
}

QString FolderEditSheetState::saveLabel() const
{
    return renaming() ? l10nText(QStringLiteral("Save"), QStringLiteral("သိမ်းမယ်"))
                      : l10nText(QStringLiteral("Create folder"), QStringLiteral("ဖိုင်တွဲ ဖန်တီးမယ်"));
}

QString FolderEditSheetState::setName(const QString &typed)
{
    // Returning the held name makes the field drop whatever was typed during a save.
    if (m_saving)
        return m_name;
    const QString accepted = acceptName(typed);
    // Any edit takes the error away: the user is already trying again.
    if (accepted != m_name) {
        m_name = accepted;
        emit nameChanged();
    }
    // Checked apart from the name, because an edit can leave the name as it was, such as an 81st
    // character that is cut off again.
    if (!m_error.isEmpty()) {
        m_error.clear();
        emit saveStateChanged();
    }
    return m_name;
}

void FolderEditSheetState::chooseColor(const QString &key)
{
    // Unknown keys are ignored, but a stored colour outside the list stays until another is
    // chosen.
    if (m_saving || !colorKeys().contains(key) || key == m_color)
        return;
    m_color = key;
    emit colorChanged();
}

void FolderEditSheetState::chooseIcon(const QString &key)
{
    if (m_saving || !iconKeys().contains(key) || key == m_icon)
        return;
    m_icon = key;
    emit iconChanged();
}

void FolderEditSheetState::save()
{
    // The task keeps running when its handle goes; it catches its own failures.
    [[maybe_unused]] auto running = submit();
}

void FolderEditSheetState::cancel()
{
    if (m_saving || m_disposed)
        return;
    emit finished(std::nullopt);
}

QCoro::Task<> FolderEditSheetState::submit()
{
    if (m_disposed || m_saving || !valid())
        co_return;
    const QString name = m_name.trimmed();
    // Nothing changed, so the sheet closes without a request. A folder with no stored colour
    // counts as the default one here, so leaving the default selected is not a change.
    if (m_existing && name == m_existing->name() && m_color == m_existing->color().value_or(kDefaultColor)
        && m_icon == m_existing->icon().value_or(kDefaultIcon)) {
        emit finished(std::nullopt);
        co_return;
    }
    // Set before the first await, so a second Return or click meets the check at the top and stops
    // there.
    m_saving = true;
    m_error.clear();
    emit saveStateChanged();

    // The sheet may be destroyed while the save is awaited. The guard and the copied values live
    // in the coroutine, so they outlast it.
    QPointer<FolderEditSheetState> self(this);
    const QString color = m_color;
    const QString icon = m_icon;
    std::optional<Folder> result;
    std::exception_ptr failure;
    try {
        // Thrown inside the try so that a missing action ends as an error text in the sheet, like
        // any failed save.
        if (!(m_existing ? bool(m_actions.rename) : bool(m_actions.create)))
            throw std::runtime_error("no folder state to save to");
        if (m_existing) {
            auto renamed = m_actions.rename(m_existing->id(), name, color, icon);
            co_await std::move(renamed);
        } else {
            auto created = m_actions.create(name, color, icon);
            result = co_await std::move(created);
        }
    } catch (...) {
        // Kept for later so that success and failure both pass the check below before any member
        // is touched.
        failure = std::current_exception();
    }
    // The pointer is tested first, since m_disposed can be read only while the object still
    // exists.
    if (!self || self->m_disposed)
        co_return;
    if (failure) {
        logLine(QStringLiteral("folders"), QStringLiteral("folder sheet: save failed: ") + safeErrorText(failure));
        // Unlocks the sheet but leaves it open with the name, colour and icon as entered, ready
        // for another try.
        m_saving = false;
        m_error = folderErrorMessage(m_actions.networkStatus ? m_actions.networkStatus() : NetworkStatus::online, failure);
        emit saveStateChanged();
        co_return;
    }
    if (m_existing) {
        // The rename task yields no folder, so the result is put together from the existing one
        // and the values that were sent.
        result = m_existing->copyWith(FolderChanges{.name = name,
                                                    .sortOrder = std::nullopt,
                                                    .color = [color] { return std::optional<QString>(color); },
                                                    .icon = [icon] { return std::optional<QString>(icon); }});
    }
    // Saving ends before finished goes out, so listeners find the sheet unlocked, and no member is
    // used after that last signal.
    m_saving = false;
    emit saveStateChanged();
    emit finished(result);
}

} // namespace corvella
