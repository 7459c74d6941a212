// The fuzz input's handle ledger. Inputs hold at most a few hundred
// handles, so plain scans of one list are enough.
#include "fuzz/handle_ledger.h"

#include <algorithm>

// kFreePaths ignores kind. kNotFreePaths admits every live document, page and bitmap and every
// path that is on a page. kAnyClosed admits closed entries of every kind.
bool HandleLedger::Allowed(const Entry& entry, HandleKind kind, Draw draw) {
  const bool free_path = entry.kind == HandleKind::kPath && entry.owner == 0;
  switch (draw) {
    case Draw::kLive:
      return entry.live && entry.kind == kind;
    case Draw::kClosed:
      return !entry.live && entry.kind == kind;
    case Draw::kOtherLive:
      return entry.live && entry.kind != kind;
    case Draw::kAnyClosed:
      return !entry.live;
    case Draw::kFreePaths:
      return entry.live && free_path;
    case Draw::kNotFreePaths:
      return entry.live && !free_path;
  }
  return false;
}

ArgumentWord HandleLedger::Pick(HandleKind kind, Draw draw, unsigned index) const {
  const auto allowed = [&](const Entry& entry) { return Allowed(entry, kind, draw); };
  // For example, with three allowed entries and index 7, wanted is 1, so the second allowed entry
  // in made order is returned.
  const auto count = static_cast<unsigned>(std::count_if(entries_.begin(), entries_.end(), allowed));
  if (count == 0) return 0;
  unsigned wanted = index % count;
  for (const Entry& entry : entries_) {
    if (allowed(entry) && wanted-- == 0) return entry.handle;
  }
  return 0;
}

void HandleLedger::Made(HandleKind kind, ArgumentWord handle, ArgumentWord owner) {
  if (handle == 0) return;
  // A record is dropped by its value alone, whatever its kind and whether it is live or closed.
  std::erase_if(entries_, [&](const Entry& entry) { return entry.handle == handle; });
  // Only a page keeps its owner, so every new path starts free, with owner 0.
  entries_.push_back({kind, handle, kind == HandleKind::kPage ? owner : 0, true});
}

HandleLedger::Entry* HandleLedger::FindLive(HandleKind kind, ArgumentWord handle) {
  for (Entry& entry : entries_) {
    if (entry.live && entry.kind == kind && entry.handle == handle) return &entry;
  }
  return nullptr;
}

bool HandleLedger::IsLive(HandleKind kind, ArgumentWord handle) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    return entry.live && entry.kind == kind && entry.handle == handle;
  });
}

void HandleLedger::CloseWithOwned(Entry& entry) {
  entry.live = false;
  // A document's pages outlive its close: the service closes the document
  // with the last of them. A page takes its paths with it.
  if (entry.kind != HandleKind::kPage) return;
  // Paths on this page are found by their owner word; free paths and paths on other pages stay as
  // they are.
  for (Entry& owned : entries_) {
    if (owned.live && owned.kind == HandleKind::kPath && owned.owner == entry.handle) {
      owned.live = false;
    }
  }
}

void HandleLedger::Closed(HandleKind kind, ArgumentWord handle) {
  if (Entry* entry = FindLive(kind, handle)) CloseWithOwned(*entry);
}

void HandleLedger::Prepended(ArgumentWord page, ArgumentWord path) {
  Entry* object = FindLive(HandleKind::kPath, path);
  // Only a live free path changes; a path word that is owned, closed or unknown leaves the ledger
  // as it is.
  if (!object || object->owner != 0) return;
  if (IsLive(HandleKind::kPage, page)) {
    object->owner = page;
  } else {
    // A page word that is not a live page, such as the 0 sent by the closing at an input's end,
    // ends the path.
    object->live = false;
  }
}

std::vector<Closing> HandleLedger::StillOpen() const {
  std::vector<Closing> closings;
  const auto add = [&](HandleKind kind, bool free_paths) {
    for (const Entry& entry : entries_) {
      if (!entry.live || entry.kind != kind) continue;
      // Paths on a page are left out, because closing their page, which comes first, ends them.
      if (free_paths && entry.owner != 0) continue;
      closings.push_back({kind, entry.handle});
    }
  };
  add(HandleKind::kPage, false);
  add(HandleKind::kBitmap, false);
  add(HandleKind::kPath, true);
  // Documents come last, after the pages that keep them alive.
  add(HandleKind::kDocument, false);
  return closings;
}
