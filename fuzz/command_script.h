// The command fuzzer's input format: a sequence of records, each a command
// byte and one byte for each argument word that the command reads. The
// values that the word bytes stand for are chosen elsewhere (word_choice.h).
#ifndef TESSERIN_FUZZ_COMMAND_SCRIPT_H
#define TESSERIN_FUZZ_COMMAND_SCRIPT_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "server/command_message.h"

// What an argument word holds, which decides where its value comes from.
enum class WordKind : uint8_t {
  kDocument,
  kPage,
  kBitmap,
  kPath,      // any path object that is alive, free or on a page
  kFreePath,  // a path object that is on no page yet
  kInteger,   // any 32-bit integer: index, rectangle, rotation, flags, colour
  kBitmapWidth,
  kBitmapHeight,
  kFilePath,
  kPassword,
  kFloat,     // the address of a coordinate that the service reads
  kFloatOut,  // the address of a float that the service writes
  kMatrix,
  kClip,
};

enum class ResultKind : uint8_t { kNone, kPointer, kInteger, kDouble };

// What a command does to the handles that the harness keeps track of.
enum class Effect : uint8_t {
  kNone,
  kLoadsDocument,
  kClosesDocument,
  kLoadsPage,     // word 0 is the document
  kClosesPage,
  kCreatesBitmap,  // words 0 and 1 are width and height
  kDestroysBitmap,
  kGivesBuffer,
  kCreatesPath,
  kPrependsPath,  // word 0 the page, word 1 the path
};

struct CommandSpec {
  const char* name;  // null for a message whose name pointer is null
  int word_count;
  std::array<WordKind, kArgumentWords> words;
  ResultKind result;
  Effect effect;
};

// A command byte picks entry (byte % 32): the 22 commands in the service's
// comparison order, then names that the service does not know. Kept stable:
// committed seeds depend on it.
inline constexpr int kCommandChoices = 32;
const CommandSpec& CommandFor(uint8_t byte);

// Bytes past this many records are ignored, which bounds what one input can
// make the service hold.
inline constexpr size_t kMostRecords = 256;

struct ScriptRecord {
  const CommandSpec* spec;
  std::array<uint8_t, kArgumentWords> word_bytes;
};

// The records of an input; a record cut short by the input's end is dropped.
std::vector<ScriptRecord> ReadScript(const uint8_t* data, size_t size);

#endif
