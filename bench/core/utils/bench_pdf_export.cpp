// PDF export of a long Burmese and English note: about 100 A4 pages. The pages are drawn one at a time, so
// the peak memory stays near one 999 x 1492 page picture above the laid-out text and the finished document,
// whatever the page count.
// Goal: the export's peak memory above what the process held before it, within 1.5x of the anchor: the
// laid-out text (measured alone), one page picture and the finished document, added up.
#include "core/utils/pdf_export.h"

#include "bench_goals.h"

#include <QFile>
#include <QGuiApplication>

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace corvella;

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

QString longNote()
{
    QString text = QStringLiteral("# အစည်းအဝေး မှတ်စု\n");
    for (int i = 0; i < 4000; ++i) {
        text += i % 2 ? QStringLiteral("- **ဆုံးဖြတ်ချက်** %1: မြန်မာစာ စာကြောင်း ရှည်ရှည်\n").arg(i)
                      : QStringLiteral("Line %1 of the meeting notes with *some* emphasis\n").arg(i);
    }
    return text;
}

// What the process holds now, in MiB.
double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / kMiB : 0;
}

// The most the process has held so far, in MiB.
double peakResidentMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

void BM_TextPdfHundredPages(benchmark::State &state)
{
    const QString text = longNote();
    // Fonts, the PDF engine and glyph caches are set up once per process, not per export.
    benchmark::DoNotOptimize(textPdf(QStringLiteral("Warm-up ပထမ")));
    const double before = residentMiB();
    int pages = 0;
    double layoutMiB = 0;
    {
        const PdfTextLayout layout(text, defaultPdfFont());
        pages = layout.pageCount();
        layoutMiB = residentMiB() - before;
    }
    qsizetype documentBytes = 0;
    for (auto _ : state) {
        const QByteArray document = textPdf(text);
        documentBytes = document.size();
    }
    state.counters["pages"] = pages;
    state.counters["peak_above_start_mib"] = peakResidentMiB() - before;
    state.counters["layout_mib"] = layoutMiB;
    state.counters["page_picture_mib"] = double(kPdfPagePixelWidth) * kPdfPagePixelHeight * 4 / kMiB;
    state.counters["document_mib"] = double(documentBytes) / kMiB;
}
BENCHMARK(BM_TextPdfHundredPages)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    return bench::runWithGoals(argc, argv, [](const bench::RecordingReporter &runs) {
        const char *name = "BM_TextPdfHundredPages";
        const auto peak = runs.counter(name, "peak_above_start_mib");
        const auto layout = runs.counter(name, "layout_mib");
        const auto picture = runs.counter(name, "page_picture_mib");
        const auto document = runs.counter(name, "document_mib");
        const std::optional<double> anchor = layout && picture && document
            ? std::optional<double>(*layout + *picture + *document) : std::nullopt;
        bench::reportRatioGoal("PDF export of ~100 pages, peak memory vs laid-out text + one page picture + document",
                               peak, anchor, "MiB", 1.5);
    });
}
