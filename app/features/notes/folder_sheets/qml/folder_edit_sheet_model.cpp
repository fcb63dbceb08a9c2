/*
 * Connects the folder edit sheet in QML to a FolderEditSheetState. Until the component completes
 * only the existing folder is stored; then the providers are wrapped as actions, the map becomes a
 * Folder and the state is made from both. The state's result travels back as a map through
 * finished. The colour and icon options are built anew at each read, and a language change only
 * signals that they should be read again.
 */
#include "folder_edit_sheet_model.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/network/connectivity_providers.h"
#include "core/utils/folder_options.h"
#include "domain/folders/state/folders_notifier.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QColor>
#include <QJsonObject>

namespace corvella {

namespace {

QString textOrEmpty(const std::optional<QString> &text)
{
    return text.value_or(QString());
}

// Missing, null and empty values all become JSON null, which undoes textOrEmpty: a folder without
// a colour goes out as "" and comes back without one.
QJsonValue optionalText(const QVariant &value)
{
    const QString text = value.toString();
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

FolderEditActions actionsFrom(ProviderScope &scope)
{
    // The actions can outlive the notifiers. A QPointer turns null when its object is destroyed,
    // so each action checks it when called.
    QPointer<FoldersNotifier> folders = &scope.read(foldersProvider);
    QPointer<NetworkStatusNotifier> network = &scope.read(networkStatusProvider);
    FolderEditActions actions;
    // The lambda returns the notifier's task and is no coroutine itself, so the exception leaves
    // the call directly, before there is a task to await.
    actions.create = [folders](QString name, QString color, QString icon) -> QCoro::Task<Folder> {
        if (!folders)
            throw std::runtime_error("the folder list is gone");
        return folders->createFolder(std::move(name), std::move(color), std::move(icon));
    };
    actions.rename = [folders](QString id, QString name, QString color, QString icon) -> QCoro::Task<> {
        if (!folders)
            throw std::runtime_error("the folder list is gone");
        return folders->renameFolder(std::move(id), std::move(name), std::move(color), std::move(icon));
    };
    // Once the notifier is gone the status counts as online, so a failure is not put down to the
    // network for that reason alone.
    actions.networkStatus = [network] { return network ? network->state() : NetworkStatus::online; };
    return actions;
}

} // namespace

QVariantMap folderToVariant(const Folder &folder)
{
    return {
        {QStringLiteral("id"), folder.id()},
        {QStringLiteral("name"), folder.name()},
        {QStringLiteral("color"), textOrEmpty(folder.color())},
        {QStringLiteral("icon"), textOrEmpty(folder.icon())},
        {QStringLiteral("sortOrder"), folder.sortOrder()},
        {QStringLiteral("createdAt"), folder.createdAt().toIsoString()},
    };
}

// Reads back what folderToVariant writes, with sortOrder and createdAt renamed to the sort_order
// and created_at that fromJson is given. A map that makes fromJson throw ends like one without an
// id: no folder.
std::optional<Folder> folderFromVariant(const QVariant &value)
{
    const QVariantMap map = value.toMap();
    if (map.value(QStringLiteral("id")).toString().isEmpty())
        return std::nullopt;
    try {
        return Folder::fromJson(QJsonObject{{QStringLiteral("id"), map.value(QStringLiteral("id")).toString()},
                                            {QStringLiteral("name"), map.value(QStringLiteral("name")).toString()},
                                            {QStringLiteral("color"), optionalText(map.value(QStringLiteral("color")))},
                                            {QStringLiteral("icon"), optionalText(map.value(QStringLiteral("icon")))},
                                            {QStringLiteral("sort_order"), map.value(QStringLiteral("sortOrder")).toInt()},
                                            {QStringLiteral("created_at"), map.value(QStringLiteral("createdAt")).toString()}});
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

FolderEditSheetModel::FolderEditSheetModel(QObject *parent)
    : QObject(parent)
{
    // The option maps hold translated labels, so views must read both lists again when the
    // language changes.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &FolderEditSheetModel::labelsChanged);
}

FolderEditSheetModel::~FolderEditSheetModel()
{
    // A save still running when the sheet goes must not close or change anything.
    if (m_state)
        m_state->dispose();
}

void FolderEditSheetModel::setExisting(const QVariant &existing)
{
    // The mode is fixed once the sheet is made.
    if (m_state)
        return;
    m_existing = existing;
    // Also the notify signal of state, which is still null at this point.
    emit stateChanged();
}

// QML calls this after the initial property values are set, so m_existing is final here. From now
// on setExisting does nothing, because m_state is set.
void FolderEditSheetModel::componentComplete()
{
    ProviderScope *scope = ProviderScope::of(this);
    FolderEditActions actions;
    try {
        if (scope)
            actions = actionsFrom(*scope);
    } catch (const std::exception &error) {
        // Without the folder state a save fails and says so on the sheet; the sheet itself still opens.
        logLine(QStringLiteral("folders"), QStringLiteral("folder edit sheet: no folder state: ") + safeErrorText(error));
    }
    // Reached without a scope or after a failed read too. The actions are then all empty, since
    // actionsFrom either returns the full set or throws.
    m_state = std::make_unique<FolderEditSheetState>(folderFromVariant(m_existing), std::move(actions));
    // Connected before stateChanged hands the state to the view, so a result cannot come too early
    // to be passed on. No result goes out as an invalid QVariant.
    connect(m_state.get(), &FolderEditSheetState::finished, this, [this](const std::optional<Folder> &result) {
        emit finished(result ? QVariant(folderToVariant(*result)) : QVariant());
    });
    emit stateChanged();
}

QVariantList FolderEditSheetModel::colorOptions() const
{
    QVariantList options;
    int position = 0;
    for (const QString &key : FolderEditSheetState::colorKeys()) {
        // fromRgba keeps the alpha of the ARGB value, which the plain QColor constructor would
        // ignore. The position is raised before use, so the first label ends in 1.
        options.append(QVariantMap{{QStringLiteral("key"), key},
                                   {QStringLiteral("color"), QColor::fromRgba(folderColor(key))},
                                   {QStringLiteral("label"), l10nText(QStringLiteral("Color"), QStringLiteral("အရောင်"))
                                                                 + QLatin1Char(' ') + QString::number(++position)}});
    }
    return options;
}

QVariantList FolderEditSheetModel::iconOptions() const
{
    QVariantList options;
    int position = 0;
    for (const QString &key : FolderEditSheetState::iconKeys()) {
        // The same prefix and folderIcon lookup as in folderFilterContent, so an icon has the same
        // glyph name in this grid and in the filter rows.
        options.append(QVariantMap{{QStringLiteral("key"), key},
                                   {QStringLiteral("glyph"), QStringLiteral("folder-") + folderIcon(key).key},
                                   {QStringLiteral("label"), l10nText(QStringLiteral("Icon"), QStringLiteral("အိုင်ကွန်"))
                                                                 + QLatin1Char(' ') + QString::number(++position)}});
    }
    return options;
}

} // namespace corvella
