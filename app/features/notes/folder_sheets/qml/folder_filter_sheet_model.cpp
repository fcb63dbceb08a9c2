#include "folder_filter_sheet_model.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/current_app_locale.h"
#include "domain/folders/state/folders_notifier.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QColor>
#include <QTimer>

namespace corvella {

namespace {

std::optional<QString> keyOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

QVariant variantOf(const std::optional<QString> &key)
{
    return key ? QVariant(*key) : QVariant();
}

QVariantMap rowToVariant(const FolderFilterRow &row)
{
    // The fixed rows take the theme's teal ("All Notes") or grey ("Unfiled"); folder rows their own colour.
    QString kind = QStringLiteral("folder");
    QString tone;
    if (row.kind == FolderFilterRow::Kind::allNotes) {
        kind = QStringLiteral("allNotes");
        tone = QStringLiteral("accent");
    } else if (row.kind == FolderFilterRow::Kind::unfiled) {
        kind = QStringLiteral("unfiled");
        tone = QStringLiteral("muted");
    }
    return {
        {QStringLiteral("kind"), kind},
        {QStringLiteral("filterKey"), variantOf(row.filterKey)},
        {QStringLiteral("label"), row.label},
        {QStringLiteral("glyph"), row.glyph},
        {QStringLiteral("folderColor"), row.folderColor ? QVariant(QColor::fromRgba(*row.folderColor)) : QVariant()},
        {QStringLiteral("plainTint"), !row.folderColor.has_value()},
        {QStringLiteral("tone"), tone},
        {QStringLiteral("selected"), row.selected},
        {QStringLiteral("countText"), row.count ? QString::number(*row.count) : QString()},
    };
}

} // namespace

QVariantMap folderFilterContentToVariant(const FolderFilterContent &content)
{
    QVariantList others;
    for (qsizetype i = 1; i < content.rows.size(); ++i)
        others.append(rowToVariant(content.rows.at(i)));
    QString footer;
    if (content.footer == FolderFilterFooter::newFolder)
        footer = QStringLiteral("newFolder");
    else if (content.footer == FolderFilterFooter::manage)
        footer = QStringLiteral("manage");
    return {
        {QStringLiteral("firstRow"), content.rows.isEmpty() ? QVariantMap() : rowToVariant(content.rows.first())},
        {QStringLiteral("otherRows"), others},
        {QStringLiteral("skeleton"), content.skeleton},
        {QStringLiteral("loadError"), content.loadError},
        {QStringLiteral("emptyHint"), content.emptyHint},
        {QStringLiteral("footer"), footer},
    };
}

FolderFilterSheetModel::FolderFilterSheetModel(QObject *parent)
    : ScopeAttachedObject(parent)
{
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &FolderFilterSheetModel::update);
    update();
}

void FolderFilterSheetModel::attachTo(ProviderScope &scope)
{
    // The folder state may be disposed (the user signs out, a test replaces it): the next one is read again.
    connect(&scope, &ProviderScope::providerDisposed, this, [this](const QString &name) {
        if (name == foldersProvider.name() || name == folderCountsProvider.name())
            QTimer::singleShot(0, this, &FolderFilterSheetModel::attach);
    });
    attach();
    // On the next turn, so that opening the sheet shows what is held at once.
    QTimer::singleShot(0, this, &FolderFilterSheetModel::startRefresh);
}

void FolderFilterSheetModel::attach()
{
    if (!scope())
        return;
    try {
        readFolderState(*scope());
    } catch (const std::exception &error) {
        // Without the folder state the sheet shows "All Notes" and the placeholder rows.
        logLine(QStringLiteral("folders"), QStringLiteral("folder filter sheet: no folder state: ") + safeErrorText(error));
    }
    update();
}

void FolderFilterSheetModel::readFolderState(ProviderScope &scope)
{
    if (!m_folders) {
        m_folders = &scope.read(foldersProvider);
        connect(m_folders, &FoldersNotifier::stateChanged, this, &FolderFilterSheetModel::update);
    }
    if (!m_counts) {
        m_counts = &scope.read(folderCountsProvider);
        connect(m_counts, &FolderCountsNotifier::stateChanged, this, &FolderFilterSheetModel::update);
    }
}

void FolderFilterSheetModel::startRefresh()
{
    // Both refreshes catch their own failures; the tasks run on when their handles go.
    if (m_counts)
        [[maybe_unused]] auto recount = m_counts->refresh();
    if (m_folders && m_folders->folders().has_value())
        [[maybe_unused]] auto reload = m_folders->refresh();
}

QVariant FolderFilterSheetModel::currentKey() const
{
    return variantOf(m_currentKey);
}

void FolderFilterSheetModel::setCurrentKey(const QVariant &key)
{
    const std::optional<QString> next = keyOf(key);
    if (next == m_currentKey)
        return;
    m_currentKey = next;
    update();
}

void FolderFilterSheetModel::update()
{
    const AsyncValue<QList<Folder>> folders = m_folders ? m_folders->state() : AsyncValue<QList<Folder>>{};
    const std::optional<FolderCounts> counts = m_counts ? m_counts->counts() : std::nullopt;
    QVariantMap next = folderFilterContentToVariant(folderFilterContent(folders, counts, m_currentKey));
    // A list given again makes the view build every row again; only a real change is passed on.
    if (next == m_content)
        return;
    m_content = std::move(next);
    emit changed();
}

void FolderFilterSheetModel::retry()
{
    // Loading the list again in place rather than disposing the provider: the sidebar and the note sync hold
    // the same folder state and would lose it. A list that failed with nothing to show goes back to loading.
    if (m_folders)
        [[maybe_unused]] auto reload = m_folders->refresh();
}

} // namespace corvella
