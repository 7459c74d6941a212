// FPDFBitmap_Create within the size limits that clients rely on: this build
// of the library accepts widths up to 134,217,727 and buffers up to about
// 2 GiB, where clients expect null above 67,108,863 pixels or 1 GiB.
#include <cstdint>

#include "pdf_additions/pdf_library.h"
#include "pdf_additions/real_functions.h"

namespace {

constexpr int kMaxWidth = 67108863;
constexpr int64_t kMaxBufferBytes = 1073741824;

}  // namespace

extern "C" FPDF_BITMAP __wrap_FPDFBitmap_Create(int width, int height, int alpha) {
  if (width > kMaxWidth) return nullptr;
  // Sizes below 1 are the library's to refuse; here the product is sound.
  if (width > 0 && height > 0 && int64_t{4} * width * height > kMaxBufferBytes) return nullptr;
  return __real_FPDFBitmap_Create(width, height, alpha);
}
