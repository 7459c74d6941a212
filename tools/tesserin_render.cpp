// tesserin-render: renders pages of a PDF document to PNG files. It runs the
// service as a task of its own process and drives it with command messages
// only, reading each rendered page in place through the bitmap's buffer.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/signals.h"
#include "platform/startup.h"
#include "tools/command_client.h"
#include "tools/input_check.h"
#include "tools/png_writer.h"
#include "tools/remote_handles.h"
#include "tools/remote_library.h"
#include "tools/render_options.h"
#include "tools/service_task.h"

namespace {

// The library reads this colour as 0xAARRGGBB, so this is opaque white.
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;
constexpr double kPointsPerInch = 72.0;

int Complain(const std::string& line, int code) {
  std::fprintf(stderr, "tesserin-render: %s\n", line.c_str());
  return code;
}

// Pixels for a size in points, at least one.
long PixelsFor(double points, int dpi) {
  // An A4 width of 595 points at 150 dpi gives 595 * 150 / 72 = 1239.58, which rounds to 1240
  // pixels.
  const double pixels = std::round(points * dpi / kPointsPerInch);
  // The clamp keeps the count within int, because the library calls take int sizes.
  return pixels < 1 ? 1 : pixels > 2147483647.0 ? 2147483647L : static_cast<long>(pixels);
}

int RenderPage(RemoteLibrary& library, FPDF_DOCUMENT document, int number, int page_count,
               const RenderOptions& options) {
  // The page handle is closed when RenderPage returns, before RenderDocument closes the document.
  RemotePage page(library, library.LoadPage(document, number - 1));
  if (!page) return Complain("page " + std::to_string(number) + " cannot be loaded", kExitInput);
  const long width = PixelsFor(library.GetPageWidth(page.get()), options.dpi);
  const long height = PixelsFor(library.GetPageHeight(page.get()), options.dpi);
  // A null bitmap, as for a size the library cannot allocate, is reported as too large.
  RemoteBitmap bitmap(library, library.BitmapCreate(width, height, 0));
  if (!bitmap) {
    return Complain("page " + std::to_string(number) + " is too large to render at " +
                        std::to_string(options.dpi) + " dpi (" + std::to_string(width) + " x " +
                        std::to_string(height) + " pixels)",
                    kExitRender);
  }
  // The buffer is read in place by WritePng further down, so the bitmap must stay alive until that
  // write ends; it is destroyed only when RenderPage returns.
  const void* pixels = library.BitmapGetBuffer(bitmap.get());
  const int stride = library.BitmapGetStride(bitmap.get());
  // RenderPageBitmap draws over whatever the bitmap holds, so the white fill gives the page its
  // background.
  library.BitmapFillRect(bitmap.get(), 0, 0, width, height, kOpaqueWhite);
  library.RenderPageBitmap(bitmap.get(), page.get(), 0, 0, width, height, 0, FPDF_ANNOT);

  const std::string name = OutputName(options, number, page_count);
  std::string reason;
  if (!WritePng(name, pixels, width, height, stride, &reason)) {
    return Complain("cannot write " + name + ": " + reason, kExitOutput);
  }
  return 0;
}

// SetSignal with a new value of 0 and the CTRL-C mask returns the previous signals and clears
// CTRL-C, so each Ctrl-C is seen once.
bool Interrupted() { return SetSignal(0, SIGBREAKF_CTRL_C) & SIGBREAKF_CTRL_C; }

// options is taken by value because an "all" request rewrites first_page and last_page.
int RenderDocument(RemoteLibrary& library, RenderOptions options) {
  const char* password = options.has_password ? options.password.c_str() : nullptr;
  RemoteDocument document(library, library.LoadDocument(options.input.c_str(), password));
  if (!document) {
    return Complain(options.input + ": " + WhyNotLoaded(options.input, options.has_password),
                    kExitInput);
  }
  const int page_count = library.GetPageCount(document.get());
  if (options.all_pages) {
    options.first_page = 1;
    options.last_page = page_count;
  }
  // Testing the two ends is enough because ParsePages ensures first_page <= last_page, and "all"
  // sets them to 1 and page_count. A document with 0 pages fails here with exit 3.
  for (int number : {options.first_page, options.last_page}) {
    if (number < 1 || number > page_count) {
      return Complain("page " + std::to_string(number) + " is out of range: " + options.input +
                          " has " + std::to_string(page_count) +
                          (page_count == 1 ? " page" : " pages"),
                      kExitPages);
    }
  }

  // Progress is shown only for more than one page and only when stderr is a terminal. The leading
  // \r rewrites the same line for each page.
  const bool progress = options.last_page > options.first_page && isatty(STDERR_FILENO);
  for (int number = options.first_page; number <= options.last_page; ++number) {
    if (Interrupted()) return Complain("interrupted", kExitInterrupted);
    if (progress) {
      std::fprintf(stderr, "\rpage %d (%d of %d)", number, number - options.first_page + 1,
                   options.last_page - options.first_page + 1);
    }
    if (int code = RenderPage(library, document.get(), number, page_count, options)) {
      // The newline ends the progress line so that the complaint starts on a line of its own.
      if (progress) std::fputc('\n', stderr);
      return code;
    }
  }
  if (progress) std::fputc('\n', stderr);
  return 0;
}

int RenderMain(int argc, char** argv) {
  RenderOptions options;
  std::string error;
  switch (ParseRenderOptions(argc, argv, &options, &error)) {
    case ParseResult::kHelp:
      std::fputs(RenderHelp(), stdout);
      return 0;
    case ParseResult::kUsageError:
      return Complain(error + " (see --help)", kExitUsage);
    case ParseResult::kRun:
      break;
  }

  ServiceTask service;
  if (!service.Start()) return Complain("cannot start the PDF service", kExitRender);
  int code;
  {
    CommandClient client;
    RemoteLibrary library(client);
    code = client.valid() ? RenderDocument(library, options)
                          : Complain("no signal left for a reply port", kExitRender);
  }
  const int service_code = service.Stop();
  // A render failure takes precedence over the service's exit code; otherwise the service's code
  // becomes the exit status.
  return code != 0 ? code : service_code;
}

}  // namespace

int main(int argc, char** argv) { return RunStartup(RenderMain, argc, argv); }
