// The page's script as the page's side of the game (web/page.cpp) calls it, for its tests run
// natively: a monotonic clock that stands still, and every other import doing nothing.
extern "C" {
void __wasm_call_ctors() {}
double PageMonotonicMilliseconds() { return 0; }
void PageArmTimer(int) {}
void PageStopTimer() {}
void PageRequestRepaint(int, int, int, int) {}
void PageCopyPicture(int, int, int, int, int, int, int) {}
void PageDrawTimerText(const char*, int, int, int, int, int, unsigned) {}
void PageShowVictory() {}
void PageShowNameEntry() {}
void PageShowAbout() {}
void PageShowResults() {}
void PageMinimise() {}
void PageClose() {}
void PageInvertPixels(const int*, int, int, int, int, int) {}
void PageAnnounce(const char*, int) {}
void PageNodesChanged(int) {}
}
