// Damaged PDF files, made from sound ones, through the real service's load,
// page and render commands: the service answers every message, stays up and
// still serves a sound file afterwards. Each kind of damage is one case; it
// prints how many files it ran.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/bad_input/damaged_pdfs.h"
#include "tests/support/pdf_fixture.h"
#include "tests/support/service_fixture.h"
#include "tests/support/watchdog.h"
#include "tools/document_probe.h"

namespace {

// Reads a fixture whole, in binary; a file that cannot be opened gives empty bytes, which
// FromEveryBase then reports under the base's name.
std::string ReadFixture(const std::string& name) {
  std::ifstream file(std::string(TESSERIN_FIXTURES) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// Two pages, the second rotated 90 degrees; the last check of each case expects a page count of 2
// and both pages loaded from this file.
NamedPdf SoundDocument() {
  return NamedPdf{"made",
                  MakeDocument({PageSpec("/MediaBox [0 0 200 100]", "0 0 1 rg 10 10 50 50 re f"),
                                PageSpec("/MediaBox [0 0 300 200] /Rotate 90",
                                         "1 0 0 RG 2 w 0 0 m 300 200 l S")}),
                  ""};
}

// The sound files that the damages start from.
std::vector<NamedPdf> Bases() {
  // The made document appears twice, plain and with an incremental update, beside the four fixture
  // files; only the encrypted one is opened with a password.
  std::vector<NamedPdf> bases = {SoundDocument(), WithIncrementalUpdate(SoundDocument())};
  const std::pair<const char*, const char*> fixtures[] = {{"shapes.pdf", ""},
                                                          {"shapes-compressed.pdf", ""},
                                                          {"shapes-linearized.pdf", ""},
                                                          {"encrypted.pdf", "secret"}};
  for (const auto& [name, password] : fixtures) {
    bases.push_back(NamedPdf{name, ReadFixture(name), password});
  }
  return bases;
}

std::vector<NamedPdf> FromEveryBase(
    const std::function<std::vector<NamedPdf>(const NamedPdf&, uint32_t)>& damage) {
  std::vector<NamedPdf> out;
  // Each base gets its own seed: with six bases, the seeds run from 1000 to 1005 in the order that
  // Bases lists them.
  uint32_t seed = 1000;
  for (const NamedPdf& base : Bases()) {
    EXPECT_FALSE(base.bytes.empty()) << base.name;
    for (NamedPdf& damaged : damage(base, seed++)) out.push_back(std::move(damaged));
  }
  return out;
}

struct DamageKind {
  const char* name;
  std::function<std::vector<NamedPdf>()> make;
};

// Names the case in test listings in place of its bytes.
void PrintTo(const DamageKind& kind, std::ostream* out) { *out << kind.name; }

// Truncations and cross-reference breaks ignore the seed, while HugeNumbers and DeepNesting build
// their own files without any base.
const DamageKind kKinds[] = {
    {"Truncated",
     [] { return FromEveryBase([](const NamedPdf& b, uint32_t) { return Truncations(b); }); }},
    {"BytesFlipped", [] { return FromEveryBase(ByteFlips); }},
    {"CrossReferenceBroken",
     [] {
       return FromEveryBase([](const NamedPdf& b, uint32_t) { return BrokenCrossReferences(b); });
     }},
    {"HugeNumbers", HugeNumbers},
    {"DeepNesting", DeepNesting},
};

class BadInputTest : public ServiceFixture, public ::testing::WithParamInterface<DamageKind> {};

TEST_P(BadInputTest, ServiceAnswersEveryMessageAndStaysUp) {
  const std::vector<NamedPdf> inputs = GetParam().make();
  ASSERT_FALSE(inputs.empty());
  // Atomic because the watchdog reads it to name the stuck input while the loop advances it.
  std::atomic<size_t> current{0};
  Watchdog watchdog(std::chrono::seconds(60),
                    [&] { return "stuck on \"" + inputs[current].name + "\""; });

  RemoteLibrary library(*client_);
  int loaded = 0;
  int pages_loaded = 0;
  for (; current < inputs.size(); ++current) {
    const NamedPdf& input = inputs[current];
    TempFile file(input.bytes);
    const ProbeOutcome outcome = ProbeDocument(library, file.path(), input.password.c_str());
    // The port must still exist after each probe; the assertion ends the case at the first file
    // that took the service down.
    ASSERT_TRUE(library.reachable()) << "the port was gone after \"" << input.name << "\"";
    loaded += outcome.loaded;
    pages_loaded += outcome.pages_loaded;
  }
  std::printf("%s: %zu damaged files run, %d loaded, %d pages loaded and rendered\n",
              GetParam().name, inputs.size(), loaded, pages_loaded);

  // A sound file probed after all the damaged ones shows that the service still answers correctly,
  // not merely that it stayed up.
  TempFile sound(SoundDocument().bytes);
  const ProbeOutcome after = ProbeDocument(library, sound.path());
  EXPECT_EQ(after.page_count, 2);
  EXPECT_EQ(after.pages_loaded, 2);
}

// Each case takes its kind's name, as in
// Damage/BadInputTest.ServiceAnswersEveryMessageAndStaysUp/Truncated.
INSTANTIATE_TEST_SUITE_P(Damage, BadInputTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
