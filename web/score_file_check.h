// Whether a records.dat that the player opens on the page is a whole table as the game writes
// it. The game's own reading takes any file (a short one fills part of the table), which suits
// the file it keeps itself; a file handed over by the player replaces the table, so only a
// whole one is taken.
#pragma once

#include <cstddef>

// True for the file's `size` bytes when they are ten whole records after the line-end
// translation, written as the game writes them (every 0x0A as 0x0D 0x0A, nothing after the
// last record), each name ended by its NUL inside its field, and the times never negative
// and fastest first.
bool IsWholeScoreFile(const unsigned char* data, size_t size);
