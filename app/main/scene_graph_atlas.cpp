#include "main/scene_graph_atlas.h"

#include <QByteArray>
#include <QtGlobal>

namespace corvella {

void sizeSceneGraphAtlas()
{
    // Qt reads these when a window's scene graph starts; a value set by whoever launched the app stays.
    for (const char *variable : {"QSG_ATLAS_WIDTH", "QSG_ATLAS_HEIGHT"}) {
        if (!qEnvironmentVariableIsSet(variable))
            qputenv(variable, QByteArray::number(kSceneGraphAtlasSide));
    }
}

} // namespace corvella
