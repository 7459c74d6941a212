// Handle words that are not live handles of their kind, through the port:
// each is answered as a null handle of that kind, nothing live changes and
// the service goes on serving; and pages that outlive their document's close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/handle_misuse.h"
#include "tests/support/service_fixture.h"

namespace {

std::string Lines(const std::vector<std::string>& faults) {
  std::string out;
  for (const std::string& fault : faults) out += fault + "\n";
  return out;
}

class LiveHandlesTest : public ServiceFixture {};

TEST_F(LiveHandlesTest, MisusedHandlesAreAnsweredAsNullOnesAndTheServiceGoesOn) {
  MisuseScene scene(*client_);
  for (const MisuseCase& misuse : HandleMisuseCases()) {
    EXPECT_EQ(Lines(scene.Run(misuse)), "") << misuse.label;
    EXPECT_EQ(Lines(scene.ServeANewClient()), "") << "after " << misuse.label;
  }
}

TEST_F(LiveHandlesTest, PagesStayUsableAfterTheirDocumentClosesAndCloseItLast) {
  EXPECT_EQ(Lines(UsePagesAfterTheirDocumentCloses(*library_)), "");
}

TEST_F(LiveHandlesTest, HandlesLeftAtTheStopAreDeadToTheNextServiceInTheProcess) {
  FPDF_DOCUMENT document = library_->LoadDocument(TESSERIN_FIXTURES "/shapes.pdf");
  ASSERT_NE(document, nullptr);
  ASSERT_EQ(library_->GetPageCount(document), 2);
  ASSERT_EQ(service_.Stop(), 0);

  // The document stays allocated, but the library it came from has shut down.
  ASSERT_TRUE(service_.Start());
  EXPECT_EQ(library_->GetPageCount(document), 0);
  EXPECT_EQ(library_->LoadPage(document, 0), nullptr);
}

}  // namespace
