// The name a top ten time enters the table with: every rule of it, for every front end's
// name entry.
#pragma once

#include <cstddef>

// A typed name keeps at most 29 characters although a record holds 31: names have always
// been cut there, and the tables players already have were made so.
constexpr int kNameLength = 29;

enum NameAnswer {
  NameRefused,  // empty: the front end shows TXT_EMPTY_NAME (game/texts.h) and stays open
  NameEntered,  // entered with the game's time and kept as the last name: the entry closes
};

// The name entry's OK with `name`, text in the names' code page (game/code_page.h), cut to
// kNameLength characters.
NameAnswer EnterName(const char* name);

// The same for a name typed as UTF-8 text (the native program's and the page's entries): its
// first kNameLength characters, each one byte of the code page (game/code_page.h).
NameAnswer EnterTypedName(const char* typed);

// The one typing rule of every name entry: the entry keeps what the game keeps of it, the first
// kNameLength characters, and takes no more. The count of bytes of UTF-8 text `typed` that
// the entry keeps.
size_t KeptNameBytes(const char* typed);

