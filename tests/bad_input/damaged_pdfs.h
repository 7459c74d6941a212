// Damaged PDF files made from sound ones in a fixed way: truncations, byte
// flips with fixed seeds, broken cross-reference data, huge object numbers
// and deep nesting. The same bases always give the same files.
#ifndef TESSERIN_TESTS_BAD_INPUT_DAMAGED_PDFS_H
#define TESSERIN_TESTS_BAD_INPUT_DAMAGED_PDFS_H

#include <cstdint>
#include <string>
#include <vector>

struct NamedPdf {
  std::string name;
  std::string bytes;
  // The password that opens the sound file; damages keep it.
  std::string password;
};

// The base cut short at many points, from the empty file to one byte short.
std::vector<NamedPdf> Truncations(const NamedPdf& base);

// The base with a few bytes changed at random places, from a fixed seed.
std::vector<NamedPdf> ByteFlips(const NamedPdf& base, uint32_t seed);

// The base with its cross-reference table or stream, its trailer or its
// startxref broken in different ways.
std::vector<NamedPdf> BrokenCrossReferences(const NamedPdf& base);

// Documents whose object numbers, references, counts or lengths are huge.
std::vector<NamedPdf> HugeNumbers();

// Documents nested deeply: arrays, dictionaries, page trees, graphics
// states, forms, reference chains, and cycles.
std::vector<NamedPdf> DeepNesting();

// The base with an incremental update appended: a new content stream for
// its first page, a second cross-reference section and a trailer whose
// /Prev points at the first. The base must have a classic xref table.
NamedPdf WithIncrementalUpdate(const NamedPdf& base);

#endif
