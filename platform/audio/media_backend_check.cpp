#include "audio/media_backend_check.h"

#include <QLibrary>

namespace corvella {

namespace {

QStringList check()
{
#if defined(Q_OS_LINUX)
    // Loaded by name rather than linked: the app needs GStreamer only through Qt's plug-in, and the check must
    // also run where its development files are not installed.
    QLibrary library(QStringLiteral("gstreamer-1.0"), 0);
    if (!library.load())
        return {}; // Without GStreamer, Qt's plug-in does not load and the player stays silent by itself.
    using InitCheck = int (*)(int *, char ***, void **);
    using FactoryFind = void *(*)(const char *);
    using Unref = void (*)(void *);
    const auto initCheck = reinterpret_cast<InitCheck>(library.resolve("gst_init_check"));
    const auto factoryFind = reinterpret_cast<FactoryFind>(library.resolve("gst_element_factory_find"));
    const auto unref = reinterpret_cast<Unref>(library.resolve("gst_object_unref"));
    if (!initCheck || !factoryFind || !unref || !initCheck(nullptr, nullptr, nullptr))
        return {QStringLiteral("gstreamer")};
    QStringList missing;
    // What Qt's player builds its pipeline from, what plays a WAV, and the usual audio sink.
    for (const char *element : {"decodebin", "audioconvert", "audioresample", "volume", "videoconvert", "videoscale",
                                "wavparse", "autoaudiosink"}) {
        void *factory = factoryFind(element);
        if (factory)
            unref(factory);
        else
            missing << QString::fromLatin1(element);
    }
    return missing;
#else
    return {};
#endif
}

} // namespace

QStringList missingMediaElements()
{
    static const QStringList missing = check();
    return missing;
}

} // namespace corvella
