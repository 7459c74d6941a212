// What clients leave behind at CTRL-C: open documents and pages, bitmaps
// never destroyed, path objects never put on a page and one that a page
// owns. The service stops with 0 all the same and its port is gone.
#include <gtest/gtest.h>

#include "platform/ports.h"
#include "tests/support/pdf_fixture.h"
#include "tests/support/service_fixture.h"
#include "tools/remote_library.h"

namespace {

class LeftoversAtStopTest : public ServiceFixture {};

TEST_F(LeftoversAtStopTest, ServiceStopsWithZeroOverOpenDocumentsPagesBitmapsAndPaths) {
  TempFile file(MakeDocument({PageSpec("/MediaBox [0 0 200 100]", "0 0 1 rg 10 10 50 50 re f"),
                              PageSpec("/MediaBox [0 0 300 200]")}));
  RemoteLibrary library(*client_);
  FPDF_DOCUMENT documents[] = {library.LoadDocument(file.path()),
                               library.LoadDocument(file.path())};
  for (FPDF_DOCUMENT document : documents) {
    ASSERT_NE(document, nullptr);
    for (int index = 0; index < 2; ++index) {
      FPDF_PAGE page = library.LoadPage(document, index);
      ASSERT_NE(page, nullptr);
      FPDF_BITMAP bitmap = library.BitmapCreate(64, 32, 1);
      ASSERT_NE(bitmap, nullptr);
      library.RenderPageBitmap(bitmap, page, 0, 0, 64, 32, 0, FPDF_ANNOT);
      FPDF_PAGEOBJECT owned = library.CreateNewPath(1, 1);
      ASSERT_TRUE(library.PathLineTo(owned, 20, 1));
      ASSERT_TRUE(library.PathSetDrawMode(owned, FPDF_FILLMODE_WINDING, false));
      library.PrependObject(page, owned);
    }
  }
  FPDF_PAGEOBJECT loose = library.CreateNewPath(5, 5);
  ASSERT_NE(loose, nullptr);
  ASSERT_TRUE(library.PathLineTo(loose, 9, 9));

  EXPECT_EQ(service_.Stop(), 0);
  Forbid();
  EXPECT_EQ(FindPort(kServicePortName), nullptr);
  Permit();
}

}  // namespace
