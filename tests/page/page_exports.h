// The exports of web/page.cpp that the page's tests call, by their names in C (the page's
// script calls each by its export name: start, text_buffer, ...).
#pragma once

extern "C" {
void Start();
char* TextBuffer();
unsigned char* RecordsBuffer();
int OpenRecords(int size);
int Results();
int OnLoadScores(int state, int size);
int OnSaveScores(int state, int size);
int OnTableBytes();
int OnEnterName();
int OnKeptNameBytes();
int LastNameText();
}
