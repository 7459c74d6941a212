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

}  // namespace
