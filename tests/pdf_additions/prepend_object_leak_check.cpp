// A program that CTest runs under memcheck: every object given to
// FPDFPage_PrependObject ends with its page or at once, and the list is
// written only where it lies, with the object list reached directly and
// through the public functions. Exit code 0 when the order came out right.
#include <cstdio>
#include <string>
#include <vector>

#include "pdf_additions/page_object_list.h"
#include "tests/support/drawing.h"
#include "tests/support/pdf_fixture.h"
#include "tools/remote_handles.h"
#include "tools/command_client.h"
#include "tools/remote_library.h"
#include "tools/service_task.h"

namespace {

// Enough objects on both sides that the list gains and drops blocks at both
// ends and its map is reallocated.
constexpr int kContentObjects = 100;
constexpr int kPrepended = 150;

bool PrependOnEveryKindOfPage(RemoteLibrary& library, const char* path) {
  RemoteDocument document(library, library.LoadDocument(path));
  RemotePage page(library, library.LoadPage(document.get(), 0));
  RemotePage refused(library, library.LoadPage(document.get(), 1));
  if (!page.get() || !refused.get()) return false;

  library.PrependObject(nullptr, MakeRectangle(library, {20, 10, 180, 90}, kRed));
  library.PrependObject(refused.get(), MakeRectangle(library, {20, 10, 180, 90}, kRed));
  library.PrependObject(page.get(), nullptr);

  std::vector<FPDF_PAGEOBJECT> prepended;
  for (int i = 0; i < kPrepended; ++i) {
    const float x = static_cast<float>(i);
    prepended.push_back(MakeRectangle(library, {x, 50, x + 1, 51}, kRed));
    library.PrependObject(page.get(), prepended.back());
  }
  RenderPage(library, page.get(), 200, 100);

  if (FPDFPage_CountObjects(page.get()) != kContentObjects + kPrepended) return false;
  for (int i = 0; i < kPrepended; ++i) {
    if (FPDFPage_GetObject(page.get(), i) != prepended[kPrepended - 1 - i]) return false;
  }
  return true;
}

}  // namespace

int main() {
  std::string content;
  for (int i = 0; i < kContentObjects; ++i) content += std::to_string(i) + " 0 1 1 re f\n";
  TempFile file(MakeDocument({PageSpec{"/MediaBox [0 0 200 100]", content},
                              PageSpec{"/MediaBox [0 0 200 100]", "", "(Page)"}}));
  ServiceTask service;
  if (!service.Start()) return 2;
  bool right = true;
  {
    CommandClient client;
    RemoteLibrary library(client);
    for (bool direct : {true, false}) {
      tesserin::AllowObjectListAccess(direct);
      if (!PrependOnEveryKindOfPage(library, file.path())) {
        std::fprintf(stderr, "wrong object order (%s)\n", direct ? "object list" : "public functions");
        right = false;
      }
    }
  }
  if (service.Stop() != 0) return 3;
  return right ? 0 : 1;
}
