#include "audio/pulse_default_source.h"

#include <pulse/pulseaudio.h>

namespace corvella {

// libpulse's loop and connection. Its callbacks run on the loop's own thread and only post to the owner,
// which Qt drops once the owner is gone; the owner stops the loop before anything of it goes away.
struct PulseDefaultSource::Watch
{
    PulseDefaultSource *owner = nullptr;
    pa_threaded_mainloop *loop = nullptr;
    pa_context *context = nullptr;

    static void onServerInfo(pa_context *, const pa_server_info *info, void *data)
    {
        auto *watch = static_cast<Watch *>(data);
        const QByteArray name = info && info->default_source_name ? QByteArray(info->default_source_name) : QByteArray();
        PulseDefaultSource *owner = watch->owner;
        QMetaObject::invokeMethod(owner, [owner, name] { owner->report(name); }, Qt::QueuedConnection);
    }

    static void ask(pa_context *context, Watch *watch)
    {
        if (pa_operation *operation = pa_context_get_server_info(context, &Watch::onServerInfo, watch))
            pa_operation_unref(operation);
    }

    static void onEvent(pa_context *context, pa_subscription_event_type_t, uint32_t, void *data)
    {
        // A source came, went or changed, or the server's default did: the default is asked again, and the
        // owner looks at the inputs again either way.
        ask(context, static_cast<Watch *>(data));
    }

    static void onState(pa_context *context, void *data)
    {
        if (pa_context_get_state(context) != PA_CONTEXT_READY)
            return;
        auto *watch = static_cast<Watch *>(data);
        pa_context_set_subscribe_callback(context, &Watch::onEvent, watch);
        const auto mask = pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SOURCE | PA_SUBSCRIPTION_MASK_SERVER);
        if (pa_operation *operation = pa_context_subscribe(context, mask, nullptr, nullptr))
            pa_operation_unref(operation);
        ask(context, watch);
    }

    ~Watch()
    {
        if (loop)
            pa_threaded_mainloop_stop(loop);
        if (context) {
            pa_context_disconnect(context);
            pa_context_unref(context);
        }
        if (loop)
            pa_threaded_mainloop_free(loop);
    }
};

PulseDefaultSource::PulseDefaultSource(QObject *parent)
    : QObject(parent)
    , m_watch(std::make_unique<Watch>())
{
    m_watch->owner = this;
    m_watch->loop = pa_threaded_mainloop_new();
    if (!m_watch->loop)
        return;
    m_watch->context = pa_context_new(pa_threaded_mainloop_get_api(m_watch->loop), "Corvella input devices");
    if (!m_watch->context)
        return;
    pa_context_set_state_callback(m_watch->context, &Watch::onState, m_watch.get());
    // Never starts a server of its own: where none runs there is nothing to follow.
    if (pa_context_connect(m_watch->context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return;
    pa_threaded_mainloop_start(m_watch->loop);
}

PulseDefaultSource::~PulseDefaultSource()
{
    // Stops the loop's thread first: no callback runs once this returns.
    m_watch.reset();
}

void PulseDefaultSource::report(const QByteArray &name)
{
    m_known = true;
    m_name = name;
    Q_EMIT changed();
}

} // namespace corvella
