/*
 * Builds the glyph's resource address from the key folderIcon returns, not from the stored key
 * directly.
 */
#include "domain/notes/presentation/folder_glyph.h"

#include "core/utils/folder_options.h"

namespace corvella {

QString folderGlyphAddress(const std::optional<QString> &iconKey)
{
    return QStringLiteral("qrc:/qt/qml/Corvella/ShellSideNav/icons/folder-") + folderIcon(iconKey).key + QStringLiteral(".svg");
}

} // namespace corvella
