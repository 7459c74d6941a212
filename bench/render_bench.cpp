// Rendering a page through the port beside the same library calls made
// directly, in one run: the render itself (fill and render of a loaded page
// into a made bitmap), and the whole cycle of a page as tesserin-render
// makes it (load, create, buffer, stride, fill, render, destroy, close).
//
// The service task and this one share one CPU (the service inherits the
// pinning), where a round trip costs least. Each iteration is timed by the
// CPU time of the whole process, so that other load on the machine does not
// count while the two tasks wait their turn; many short repetitions run
// interleaved in random order and are compared by their medians, so that
// slow spells of the machine fall on both sides alike.
#include <sched.h>
#include <time.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/ratio_report.h"
#include "pdf_additions/pdf_library.h"
#include "tools/command_client.h"
#include "tools/remote_library.h"
#include "tools/service_task.h"

namespace {

const std::string kSample = std::string(TESSERIN_SAMPLES) + "/sample.pdf";
// The sample's first page, US Letter, at 150 dots per inch as
// tesserin-render draws it by default.
constexpr int kWidth = 1275;
constexpr int kHeight = 1650;
constexpr uint32_t kWhite = 0xFFFFFFFF;

void PinToFirstCpu() {
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(0, &set);
  sched_setaffinity(0, sizeof set, &set);
}

double ProcessCpuSeconds() {
  timespec now;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec + now.tv_nsec * 1e-9;
}

template <typename Body>
void TimeEachIteration(benchmark::State& state, Body body) {
  for (auto _ : state) {
    const double start = ProcessCpuSeconds();
    body();
    state.SetIterationTime(ProcessCpuSeconds() - start);
  }
}

// The library's functions under RemoteLibrary's names, called directly.
struct DirectLibrary {
  FPDF_DOCUMENT LoadDocument(const char* path) { return FPDF_LoadDocument(path, nullptr); }
  void CloseDocument(FPDF_DOCUMENT document) { FPDF_CloseDocument(document); }
  FPDF_PAGE LoadPage(FPDF_DOCUMENT document, int index) { return FPDF_LoadPage(document, index); }
  void ClosePage(FPDF_PAGE page) { FPDF_ClosePage(page); }
  FPDF_BITMAP BitmapCreate(int w, int h, int alpha) { return FPDFBitmap_Create(w, h, alpha); }
  void BitmapDestroy(FPDF_BITMAP bitmap) { FPDFBitmap_Destroy(bitmap); }
  void* BitmapGetBuffer(FPDF_BITMAP bitmap) { return FPDFBitmap_GetBuffer(bitmap); }
  int BitmapGetStride(FPDF_BITMAP bitmap) { return FPDFBitmap_GetStride(bitmap); }
  void BitmapFillRect(FPDF_BITMAP bitmap, int l, int t, int w, int h, uint32_t colour) {
    FPDFBitmap_FillRect(bitmap, l, t, w, h, colour);
  }
  void RenderPageBitmap(FPDF_BITMAP bitmap, FPDF_PAGE page, int l, int t, int w, int h, int r,
                        int flags) {
    FPDF_RenderPageBitmap(bitmap, page, l, t, w, h, r, flags);
  }
};

// Both sides run the same code over their own library. The service started
// the library; the direct side calls it while the service waits.
struct PortSide {
  CommandClient client;
  RemoteLibrary library{client};
};
struct DirectSide {
  DirectLibrary library;
};

template <typename Side>
void BM_Render(benchmark::State& state) {
  Side side;
  auto& library = side.library;
  FPDF_DOCUMENT document = library.LoadDocument(kSample.c_str());
  FPDF_PAGE page = library.LoadPage(document, 0);
  FPDF_BITMAP bitmap = library.BitmapCreate(kWidth, kHeight, 0);
  auto* pixels = static_cast<uint8_t*>(library.BitmapGetBuffer(bitmap));
  TimeEachIteration(state, [&] {
    library.BitmapFillRect(bitmap, 0, 0, kWidth, kHeight, kWhite);
    library.RenderPageBitmap(bitmap, page, 0, 0, kWidth, kHeight, 0, FPDF_ANNOT);
    benchmark::DoNotOptimize(pixels[4 * kWidth * (kHeight / 2) + 4 * (kWidth / 4)]);
  });
  library.BitmapDestroy(bitmap);
  library.ClosePage(page);
  library.CloseDocument(document);
}

template <typename Side>
void BM_PageCycle(benchmark::State& state) {
  Side side;
  auto& library = side.library;
  FPDF_DOCUMENT document = library.LoadDocument(kSample.c_str());
  TimeEachIteration(state, [&] {
    FPDF_PAGE page = library.LoadPage(document, 0);
    FPDF_BITMAP bitmap = library.BitmapCreate(kWidth, kHeight, 0);
    auto* pixels = static_cast<uint8_t*>(library.BitmapGetBuffer(bitmap));
    const int stride = library.BitmapGetStride(bitmap);
    library.BitmapFillRect(bitmap, 0, 0, kWidth, kHeight, kWhite);
    library.RenderPageBitmap(bitmap, page, 0, 0, kWidth, kHeight, 0, FPDF_ANNOT);
    benchmark::DoNotOptimize(pixels[stride * (kHeight / 2) + 4 * (kWidth / 4)]);
    library.BitmapDestroy(bitmap);
    library.ClosePage(page);
  });
  library.CloseDocument(document);
}

constexpr int kRepetitions = 101;
#define TESSERIN_RENDER_BENCHMARK(function, side) \
  BENCHMARK_TEMPLATE(function, side)               \
      ->UseManualTime()                            \
      ->MinTime(0.05)                              \
      ->Repetitions(kRepetitions)                  \
      ->ReportAggregatesOnly(true)

TESSERIN_RENDER_BENCHMARK(BM_Render, DirectSide);
TESSERIN_RENDER_BENCHMARK(BM_Render, PortSide);
TESSERIN_RENDER_BENCHMARK(BM_PageCycle, DirectSide);
TESSERIN_RENDER_BENCHMARK(BM_PageCycle, PortSide);

std::string Median(const std::string& name) {
  return name + "/min_time:0.050/repeats:" + std::to_string(kRepetitions) + "/manual_time_median";
}

}  // namespace

int main(int argc, char** argv) {
  PinToFirstCpu();
  ServiceTask service;
  if (!service.Start()) return 1;
  std::vector<char*> arguments(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, interleave);
  RatioReport report;
  RunWithReport(static_cast<int>(arguments.size()), arguments.data(), report);
  report.PrintRatio(Median("BM_Render<PortSide>"), Median("BM_Render<DirectSide>"), 1.02);
  report.PrintRatio(Median("BM_PageCycle<PortSide>"), Median("BM_PageCycle<DirectSide>"), 1.02);
  return service.Stop();
}
