// Accepting the name a top ten time enters the table with.
#include "game/names.h"

#include <cstring>

#include "game/code_page.h"
#include "game/globals.h"

NameAnswer EnterTypedName(const char* typed) {
  char name[kNameLength + 1];
  CodePageFromUtf8(typed, name, kNameLength);
  return EnterName(name);
}

size_t KeptNameBytes(const char* typed) { return Utf8PrefixBytes(typed, kNameLength); }

NameAnswer EnterName(const char* typed) {
  size_t length = std::strlen(typed);
  // An empty name is refused before anything is written, so the last name and the table stay as
  // they were.
  if (length == 0) return NameRefused;
  if (length > static_cast<size_t>(kNameLength)) length = kNameLength;
  char name[kNameLength + 1];
  std::memcpy(name, typed, length);
  name[length] = '\0';
  std::memcpy(gameState.lastName, name, length + 1);
  // The time is taken from finishSeconds because FinishGame has already set elapsedSeconds back to
  // 0.
  EnterNewEntry(scoreTable, newEntries, name, gameState.finishSeconds);
  return NameEntered;
}
