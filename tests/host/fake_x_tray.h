#pragma once

#include <QByteArray>
#include <QRect>
#include <QRgb>
#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace corvella::test {

// A desktop panel's X11 tray, as small as a test needs: on a connection of its own it owns the screen's
// _NET_SYSTEM_TRAY_S0 selection through a window at a place of its own, tells the other clients it does (the
// MANAGER message), and takes the icon a dock request names: it puts the icon inside its window, sizes and maps it
// and tells it it is embedded, as a panel does, while the test's event loop runs. The selection goes with the
// connection.
class FakeXTray
{
public:
    explicit FakeXTray(const QRect &place)
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            return;
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_root = screen->root;
        m_side = place.height();
        m_window = xcb_generate_id(m_connection);
        const uint32_t values[] = {screen->black_pixel};
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, m_root, int16_t(place.x()), int16_t(place.y()),
                          uint16_t(place.width()), uint16_t(place.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen->root_visual, XCB_CW_BACK_PIXEL, values);
        xcb_map_window(m_connection, m_window);
        m_selection = atom("_NET_SYSTEM_TRAY_S0");
        m_opcode = atom("_NET_SYSTEM_TRAY_OPCODE");
        m_xembed = atom("_XEMBED");
        xcb_set_selection_owner(m_connection, m_window, m_selection, XCB_CURRENT_TIME);
        xcb_client_message_event_t manager{};
        manager.response_type = XCB_CLIENT_MESSAGE;
        manager.format = 32;
        manager.window = m_root;
        manager.type = atom("MANAGER");
        manager.data.data32[0] = XCB_CURRENT_TIME;
        manager.data.data32[1] = m_selection;
        manager.data.data32[2] = m_window;
        xcb_send_event(m_connection, 0, m_root, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char *>(&manager));
        sync();
        m_requests = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read);
        QObject::connect(m_requests.get(), &QSocketNotifier::activated, m_requests.get(), [this] { docked(); });
        // A request that came while the sync above waited for its reply is already off the socket.
        docked();
    }
    ~FakeXTray()
    {
        m_requests.reset();
        xcb_disconnect(m_connection);
    }
    FakeXTray(const FakeXTray &) = delete;
    FakeXTray &operator=(const FakeXTray &) = delete;

    bool running() const { return m_window != 0 && !xcb_connection_has_error(m_connection); }

    // Reads the requests that came; the window the last dock request named, embedded; 0 before any.
    uint32_t docked()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(event);
                // data32[1] is the opcode: 0 asks for the window in data32[2] to be docked.
                if (message->type == m_opcode && message->data.data32[1] == 0)
                    embed(message->data.data32[2]);
            }
            std::free(event);
        }
        return m_docked;
    }

    // The colour the X server shows at a point of the docked icon.
    QRgb pixelOfIcon(int x, int y)
    {
        xcb_get_image_cookie_t cookie = xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_docked, int16_t(x),
                                                      int16_t(y), 1, 1, ~0u);
        xcb_get_image_reply_t *reply = xcb_get_image_reply(m_connection, cookie, nullptr);
        // Waiting for the reply took in whatever came before it, where the socket notifier no longer sees it: a
        // dock request among it would wait for good.
        docked();
        if (!reply)
            return 0;
        uint32_t pixel = 0;
        if (xcb_get_image_data_length(reply) >= 4)
            std::memcpy(&pixel, xcb_get_image_data(reply), 4);
        std::free(reply);
        return QRgb(0xff000000u | (pixel & 0xffffffu));
    }

private:
    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    }

    void sync() { std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

    void embed(uint32_t icon)
    {
        m_docked = icon;
        // As a panel does, so that the icon outlives the tray.
        xcb_change_save_set(m_connection, XCB_SET_MODE_INSERT, icon);
        xcb_reparent_window(m_connection, icon, m_window, 0, 0);
        const uint32_t size[] = {uint32_t(m_side), uint32_t(m_side)};
        xcb_configure_window(m_connection, icon, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
        xcb_map_window(m_connection, icon);
        xcb_client_message_event_t notify{};
        notify.response_type = XCB_CLIENT_MESSAGE;
        notify.format = 32;
        notify.window = icon;
        notify.type = m_xembed;
        notify.data.data32[0] = XCB_CURRENT_TIME;
        notify.data.data32[1] = 0; // XEMBED_EMBEDDED_NOTIFY
        notify.data.data32[3] = m_window;
        xcb_send_event(m_connection, 0, icon, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&notify));
        sync();
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_root = 0;
    xcb_window_t m_window = 0;
    int m_side = 0;
    xcb_atom_t m_selection = XCB_ATOM_NONE;
    xcb_atom_t m_opcode = XCB_ATOM_NONE;
    xcb_atom_t m_xembed = XCB_ATOM_NONE;
    uint32_t m_docked = 0;
    std::unique_ptr<QSocketNotifier> m_requests;
};

} // namespace corvella::test
