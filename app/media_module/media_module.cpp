// The media module: the app's media classes over Qt Multimedia, in a library of their own that the app loads
// when it first plays, records, films or reads a length (see audio/media_backend.h).
#include "audio/qt_media_backend.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT corvella::MediaBackend *corvella_media_backend()
{
    return &corvella::qtMediaBackend();
}
