// Runs one fuzz input against the service as a client task would: each
// record becomes a command message, sent and waited for; then whatever the
// input left alive is closed, and a trivial command must still be answered.
#ifndef TESSERIN_FUZZ_COMMAND_SESSION_H
#define TESSERIN_FUZZ_COMMAND_SESSION_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "fuzz/command_script.h"
#include "fuzz/handle_ledger.h"
#include "tools/command_client.h"

struct InputOutcome {
  // The input's own commands; the closings at its end are counted apart.
  int commands_sent = 0;
  // Handles that the input's commands made, by HandleKind.
  std::array<int, 4> made{};
  int closed_at_end = 0;
  // Empty, or what the service did wrong: a reply against the protocol, a
  // port that went away, or no answer to the trivial command at the end.
  std::string fault;
};

class CommandSession {
 public:
  // The client must belong to the calling task. With live_handles_only,
  // every handle word is a live handle of its kind (see word_choice.h).
  CommandSession(CommandClient& client, bool live_handles_only)
      : client_(client), live_handles_only_(live_handles_only) {}

  InputOutcome Run(const uint8_t* data, size_t size);

 private:
  // Sends the message and checks the protocol of the reply; false, with the
  // fault noted, when it broke.
  bool Exchange(CommandMessage& message, ResultKind result, InputOutcome& outcome);
  bool RunRecord(const ScriptRecord& record, InputOutcome& outcome);
  void Note(const CommandSpec& spec, const CommandMessage& message, InputOutcome& outcome);
  // Reads every byte of a live bitmap's pixel buffer, so that the address
  // sanitizer sees a buffer that is too short or already freed.
  void TouchBuffer(ArgumentWord bitmap, const void* buffer);
  bool CloseWhatIsOpen(InputOutcome& outcome);
  bool ServiceAnswers(InputOutcome& outcome);

  CommandClient& client_;
  bool live_handles_only_;
  HandleLedger ledger_;
  ArgumentWord last_buffer_ = 0;
  // Pixel bytes of each bitmap made, by handle.
  std::unordered_map<ArgumentWord, int64_t> buffer_bytes_;
};

#endif
