// The cost of one FPDFPage_PrependObject on pages of 10, 1,000 and 100,000
// objects, called directly in the library (no port). Each call is timed on
// its own; making the path and taking it off the page again are not timed,
// so the page keeps its size. The public-function way is shown beside it.
#include <chrono>

#include "bench/ratio_report.h"
#include "pdf_additions/object_list_offset.h"
#include "pdf_additions/page_object_list.h"
#include "pdf_additions/pdf_library.h"

namespace {

class ScratchPage {
 public:
  explicit ScratchPage(int objects)
      : document_(FPDF_CreateNewDocument()), page_(FPDFPage_New(document_, 0, 612, 792)) {
    for (int i = 0; i < objects; ++i) {
      FPDFPage_InsertObject(page_, FPDFPageObj_CreateNewPath(static_cast<float>(i % 600), 10));
    }
  }
  ~ScratchPage() {
    FPDF_ClosePage(page_);
    FPDF_CloseDocument(document_);
  }
  ScratchPage(const ScratchPage&) = delete;
  ScratchPage& operator=(const ScratchPage&) = delete;
  FPDF_PAGE page() const { return page_; }

 private:
  FPDF_DOCUMENT document_;
  FPDF_PAGE page_;
};

void TimePrepends(benchmark::State& state) {
  ScratchPage scratch(static_cast<int>(state.range(0)));
  FPDF_PAGE page = scratch.page();
  for (auto _ : state) {
    FPDF_PAGEOBJECT path = FPDFPageObj_CreateNewPath(100, 100);
    const auto start = std::chrono::steady_clock::now();
    FPDFPage_PrependObject(page, path);
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    FPDFPage_RemoveObject(page, path);
    FPDFPageObj_Destroy(path);
  }
}

void BM_Prepend(benchmark::State& state) {
  tesserin::AllowObjectListAccess(true);
  if (!tesserin::ObjectListOffset()) {
    state.SkipWithError("the object list was not found");
    return;
  }
  TimePrepends(state);
}
BENCHMARK(BM_Prepend)->Arg(10)->Arg(1000)->Arg(100000)->UseManualTime();

void BM_PrependPublicFunctions(benchmark::State& state) {
  tesserin::AllowObjectListAccess(false);
  TimePrepends(state);
  tesserin::AllowObjectListAccess(true);
}
BENCHMARK(BM_PrependPublicFunctions)->Arg(10)->Arg(1000)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  FPDF_LIBRARY_CONFIG config = {2, nullptr, nullptr, 0};
  FPDF_InitLibraryWithConfig(&config);
  RatioReport report;
  RunWithReport(argc, argv, report);
  report.PrintRatio("BM_Prepend/1000/manual_time", "BM_Prepend/10/manual_time", 2.0);
  report.PrintRatio("BM_Prepend/100000/manual_time", "BM_Prepend/10/manual_time", 2.0);
  FPDF_DestroyLibrary();
  return 0;
}
