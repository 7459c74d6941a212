// A path closed while it holds its first point alone, stroked and put on a
// page: the library's own handling of it ends the process, so each case runs
// in a child process through the port, and the service must still answer.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/drawing.h"
#include "tests/support/pdf_fixture.h"
#include "tools/command_client.h"
#include "tools/remote_library.h"
#include "tools/service_task.h"

namespace {

struct LonePointCase {
  const char* label;
  int fill_mode;
  bool further_subpath;
};

// The exit code has a bit for each step that went wrong.
[[noreturn]] void StrokeAPathClosedOnItsFirstPoint(const LonePointCase& c) {
  int failures = 0;
  ServiceTask service;
  if (!service.Start()) std::_Exit(64);
  {
    CommandClient client;
    RemoteLibrary library(client);
    TempFile file(MakeDocument({PageSpec{"/MediaBox [0 0 100 100]"}}));
    FPDF_DOCUMENT document = library.LoadDocument(file.path());
    FPDF_PAGE page = library.LoadPage(document, 0);
    FPDF_PAGEOBJECT path = library.CreateNewPath(50, 50);
    // Closing succeeds, and again, as for any path.
    if (!library.PathClose(path) || !library.PathClose(path)) failures |= 1;
    if (c.further_subpath) {
      library.PathMoveTo(path, 10, 10);
      library.PathLineTo(path, 90, 10);
    }
    library.PathSetDrawMode(path, c.fill_mode, true);
    library.PrependObject(page, path);
    const Pixels pixels = RenderPage(library, page, 100, 100);
    // The later subpath is stroked as usual: the line's pixel row is dark.
    if (c.further_subpath && pixels.At(50, 89) == kWhite && pixels.At(50, 90) == kWhite) {
      failures |= 2;
    }
    if (library.GetPageCount(document) != 1) failures |= 4;
    library.ClosePage(page);
    library.CloseDocument(document);
  }
  if (service.Stop() != 0) failures |= 8;
  std::_Exit(failures);
}

TEST(LonePointCloseTest, StrokedAndPlacedTheServiceGoesOn) {
  const LonePointCase cases[] = {
      {"alone, stroked", FPDF_FILLMODE_NONE, false},
      {"alone, filled and stroked", FPDF_FILLMODE_ALTERNATE, false},
      {"with a further subpath", FPDF_FILLMODE_NONE, true},
  };
  for (const LonePointCase& c : cases) {
    EXPECT_EXIT(StrokeAPathClosedOnItsFirstPoint(c), ::testing::ExitedWithCode(0), "")
        << c.label;
  }
}

}  // namespace
