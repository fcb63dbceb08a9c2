#pragma once

#include <QLibrary>
#include <QString>

namespace corvella {

// What a module's entry offered, or why there is nothing.
template<class Parts>
struct ModuleParts
{
    Parts *parts = nullptr;
    QString failure;
};

// Loads the module at `path` and asks its entry (a function taking nothing and returning the parts) for what it
// offers. A module is never unloaded: what its parts make, and their types, live in it. `offered` names the parts
// in the failure when the entry gives none.
template<class Parts>
ModuleParts<Parts> partsOfModule(const QString &path, const char *entryName, const QString &offered)
{
    QLibrary module(path);
    module.setLoadHints(QLibrary::PreventUnloadHint);
    if (!module.load())
        return {nullptr, module.errorString()};
    using Entry = Parts *(*)();
    const auto entry = reinterpret_cast<Entry>(module.resolve(entryName));
    Parts *parts = entry ? entry() : nullptr;
    if (!parts)
        return {nullptr, QStringLiteral("the module offers no ") + offered};
    return {parts, {}};
}

} // namespace corvella
