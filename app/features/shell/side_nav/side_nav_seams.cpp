#include "features/shell/side_nav/side_nav_seams.h"

namespace corvella {

void OpenTodoCountNotifier::set(int value)
{
    if (m_value == value)
        return;
    m_value = value;
    emit changed();
}

void SideNavProfileNotifier::set(std::optional<QString> displayName, QString avatarUrl)
{
    if (m_displayName == displayName && m_avatarUrl == avatarUrl)
        return;
    m_displayName = std::move(displayName);
    m_avatarUrl = std::move(avatarUrl);
    emit changed();
}

const Provider<OpenTodoCountNotifier> openTodoCountProvider{"openTodoCountProvider",
    [](ProviderScope &) { return std::make_unique<OpenTodoCountNotifier>(); }};
const Provider<SideNavProfileNotifier> sideNavProfileProvider{"sideNavProfileProvider",
    [](ProviderScope &) { return std::make_unique<SideNavProfileNotifier>(); }};
const Provider<RequestCounter> newFolderSheetRequestProvider{"newFolderSheetRequestProvider",
    [](ProviderScope &) { return std::make_unique<RequestCounter>(); }};
const Provider<RequestCounter> quickNoteSheetRequestProvider{"quickNoteSheetRequestProvider",
    [](ProviderScope &) { return std::make_unique<RequestCounter>(); }};

} // namespace corvella
