// The name a top ten time enters the table with: every rule of it, for every front end's
// name entry.
#pragma once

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
