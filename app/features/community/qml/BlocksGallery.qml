import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.Community

// Every kind of content block in one body, as the thread and post pages show them: for looking at the
// renderer in both languages and looks, narrow and wide.
Flickable {
    id: gallery

    property var body: [
        { type: "heading", text: "Getting a clear recording", level: 1 },
        { type: "paragraph", text: [{ text: "Hold the " }, { text: "microphone", bold: true }, { text: " close, " },
                                    { text: "speak slowly", italic: true }, { text: " and see " },
                                    { text: "the guide", href: "/learn/clear-recordings" }, { text: ". Try " },
                                    { text: "<b>x</b>", code: true }, { text: "." }] },
        { type: "paragraph", text: [{ text: "မြန်မာလို ", italic: true }, { text: "ရေးထားတဲ့ စာပိုဒ်", bold: true }] },
        { type: "heading", text: "Before you start", level: "4" },
        { type: "quote", text: "The best microphone is the one you have with you.", cite: "A member" },
        { type: "callout", variant: "tip", text: "Record a few seconds first and play them back." },
        { type: "callout", variant: "warn", text: "Long recordings need a steady connection to upload." },
        { type: "callout", variant: "note", text: "Notes stay on this computer until they upload." },
        { type: "code", text: "ffmpeg -i talk.m4a -ac 1 talk.wav\n# one channel is enough" },
        { type: "divider" },
        { type: "list", ordered: true, items: ["Open the recorder", " ", [{ text: "Press " }, { text: "Record", bold: true }]] },
        { type: "list", items: ["Quiet room", "Phone on silent"] },
        { type: "image", url: "https://images.example.org/desk.jpg", width: 1200, height: 800, alt: "A desk", caption: "A tidy desk" },
        { type: "image", items: [{ url: "https://images.example.org/a.jpg", aspect: 2 }, { url: "https://images.example.org/b.jpg" },
                                 { url: "https://images.example.org/c.jpg", width: 600, height: 900 }] },
        { type: "video", provider: "youtube", id: "dQw4w9WgXcQ", duration_s: 75, caption: "A short walk-through" },
        { type: "video", provider: "storage", url: "https://media.example.org/clip.mp4", width: 1080, height: 1920, duration_s: 3725 },
        { type: "cta", label: "Read the whole guide", doc_url: "https://media.example.org/guide.pdf", doc_id: "guide-1",
          doc_pages: 12, doc_bytes: 2621440 },
        { type: "cta", label: "Start recording", action: "start_recording" },
        { type: "cta", action: "none" }
    ]

    contentWidth: width
    contentHeight: renderer.height + 32
    clip: true
    ScrollBar.vertical: ScrollBar {}

    Rectangle {
        width: gallery.width
        height: Math.max(gallery.height, gallery.contentHeight)
        color: AppTheme.colors.pageBackground
    }
    BlockRenderer {
        id: renderer
        x: 16
        y: 16
        width: Math.min(gallery.width - 32, 720)
        body: gallery.body
    }
}
