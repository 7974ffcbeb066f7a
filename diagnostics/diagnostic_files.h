#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/clock.h"

// File work shared by the diagnostic logs. Every failure is swallowed: these
// files must never disturb the program that writes them.
namespace tovix::diagnostics::diagnostic_files {

// Appends `bytes` to `file`, creating it owner-only (0600) and its folder
// owner-only (0700) when missing; an existing file is restricted to 0600 as
// well. A file that cannot be opened (or a symbolic link) loses the bytes and
// keeps its content.
void appendPrivately(const std::filesystem::path& file, std::string_view bytes);

// True when `file` exists and adding `bytes` would take it past `limit`.
bool wouldExceed(const std::filesystem::path& file, std::uint64_t bytes, std::uint64_t limit);

// Makes room for a fresh `file`: its oldest generation "<file>.<generations>"
// is deleted, every other moves one up, and the file becomes "<file>.1". With
// no generations the file is deleted.
void rotate(const std::filesystem::path& file, int generations);

// Restricts a file to 0600 and a folder to 0700 (a folder needs its search
// bit to be emptied); symbolic links are left alone.
void restrictToOwner(const std::filesystem::path& entry);

// For every entry directly in `folder` (hidden ones skipped) whose name begins
// with `prefix`: restricts it to its owner, then deletes it with all it holds
// when it was last modified before `cutoff`. An entry whose date cannot be
// read is kept.
void pruneEntries(const std::filesystem::path& folder, std::string_view prefix, platform::Date cutoff);

}  // namespace tovix::diagnostics::diagnostic_files
