// The first service holds a document and a page across the second one's
// whole life: what the second's start and stop do to the process's one
// library shows in the first one's answers.
#include "tests/support/two_services.h"

#include <mutex>
#include <thread>

#include "tests/support/drawing.h"
#include "tests/support/pdf_fixture.h"
#include "tools/command_client.h"
#include "tools/remote_handles.h"
#include "tools/remote_library.h"
#include "tools/service_task.h"

namespace {

// Pages of 100 x 50 units: red on the left half, blue on the right.
constexpr int kWidth = 100, kHeight = 50;
const PageSpec kPage("/MediaBox [0 0 100 50]", "1 0 0 rg 0 0 50 50 re f 0 0 1 rg 50 0 50 50 re f");

class Faults {
 public:
  void Expect(bool right, const std::string& what, const char* when) {
    if (!right) lines_.push_back(what + " " + when);
  }
  void Add(const std::vector<std::string>& more) {
    lines_.insert(lines_.end(), more.begin(), more.end());
  }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

void ExpectDrawn(RemoteLibrary& library, FPDF_PAGE page, const char* when, Faults& faults) {
  const Pixels pixels = RenderPage(library, page, kWidth, kHeight);
  faults.Expect(pixels.At(10, 10) == kRed && pixels.At(90, 40) == kBlue, "page not drawn", when);
}

// What the first service's client holds must answer as it did at first, and
// a page loaded now must draw.
void ExpectServed(RemoteLibrary& library, FPDF_DOCUMENT document, FPDF_PAGE page,
                  const char* when, Faults& faults) {
  faults.Expect(library.GetPageCount(document) == 2, "page count wrong", when);
  faults.Expect(library.GetPageWidth(page) == kWidth, "page width wrong", when);
  ExpectDrawn(library, page, when, faults);
  RemotePage second_page(library, library.LoadPage(document, 1));
  faults.Expect(static_cast<bool>(second_page), "second page not loaded", when);
  if (second_page) ExpectDrawn(library, second_page.get(), when, faults);
}

// Documents loaded, pages loaded, drawn and closed, over and over.
void LoadAndDraw(RemoteLibrary& library, const char* path, int rounds, const char* when,
                 Faults& faults) {
  for (int round = 0; round < rounds; ++round) {
    RemoteDocument document(library, library.LoadDocument(path));
    RemotePage page(library, library.LoadPage(document.get(), round % 2));
    faults.Expect(static_cast<bool>(page), "page not loaded", when);
    if (!page) return;
    ExpectDrawn(library, page.get(), when, faults);
  }
}

}  // namespace

std::vector<std::string> ServeBesideASecondService(int rounds) {
  TempFile file(MakeDocument({kPage, kPage}));
  Faults faults;
  ServiceTask first;
  if (!first.Start()) return {"the first service did not start"};
  {
    // The two services' clients share the process's result slots.
    std::mutex slots_lock;
    CommandClient client(first.port());
    RemoteLibrary library(client, &slots_lock);
    RemoteDocument document(library, library.LoadDocument(file.path()));
    RemotePage page(library, library.LoadPage(document.get(), 0));
    if (!page) return {"the first service loaded no page"};
    ExpectServed(library, document.get(), page.get(), "before the second service", faults);

    ServiceTask second;
    faults.Expect(second.Start(), "the second service did not start", "beside the first");
    if (second.task()) {
      Faults beside;
      std::thread second_client([&] {
        CommandClient client(second.port());
        RemoteLibrary library(client, &slots_lock);
        LoadAndDraw(library, file.path(), rounds, "on the second service", beside);
      });
      LoadAndDraw(library, file.path(), rounds, "while the second service runs", faults);
      ExpectServed(library, document.get(), page.get(), "while the second service runs",
                   faults);
      second_client.join();
      faults.Add(beside.lines());
      faults.Expect(second.Stop() == 0, "exit code not 0", "of the second service");
    }
    ExpectServed(library, document.get(), page.get(), "after the second service", faults);
    LoadAndDraw(library, file.path(), 2, "after the second service", faults);
  }
  faults.Expect(first.Stop() == 0, "exit code not 0", "of the first service");
  return faults.lines();
}
