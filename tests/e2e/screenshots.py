#!/usr/bin/env python3
"""Makes the documentation's screenshots from the real program: docs/playing.png (a game in
play, the window alone) and docs/results.png (the Results dialog over the window).

Run it on a display of 1024 x 768 after building the windows preset, e.g.

    PYTHONPATH=tests xvfb-run -a -s "-screen 0 1024x768x24" /usr/bin/python3 tests/e2e/screenshots.py

It uses a Wine prefix of its own (build/windows/docs-wineprefix, or $ZELVO_DOCS_PREFIX) in
which Wine draws the dialogs' captions and frames itself, as a desktop's window manager
would; the test display has none. Wine draws the caption buttons with the Marlett font and
the dialogs' text in MS Sans Serif, as Windows does: scripts/wine-run puts Wine's own copies
of those fonts into every prefix it makes, since this Wine looks for them where they are not
(a path under its data folder that it cannot open) and would otherwise draw the close box as
an "r" in a substitute font.
"""

import argparse
import os
import subprocess
import time

import harness
from harness import images, places, puzzle, windows, xdisplay

os.environ["WINEPREFIX"] = os.environ.get("ZELVO_DOCS_PREFIX") or os.path.join(
    places.WINDOWS_BUILD, "docs-wineprefix")

WIDTH, HEIGHT = harness.WINDOW_SIZE


def let_wine_draw_frames():
    subprocess.run([places.WINE_RUN, "reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v", "Decorated",
                    "/d", "N", "/f"], check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=300)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", default=places.DOCS, help="folder for the PNG files")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)

    let_wine_draw_frames()
    display = xdisplay.Display()
    pointer = harness.Pointer(display)
    skin = harness.Skin()
    game = windows.Game()
    try:
        game.start()
        left, top = game.origin()
        window = (left, top, left + WIDTH, top + HEIGHT)

        pointer.click(left + harness.button_centre("new_game")[0], top + harness.button_centre("new_game")[1])
        board = harness.wait_until(lambda: harness.read_board(skin, display.grab(left, top, WIDTH, HEIGHT)),
                                   "the board")
        # A few moves in, with the clock running.
        for _ in range(3):
            col, row = puzzle.gap_of(board)
            cell = (col, row - 1) if row > 0 else (col, row + 1)
            pointer.click(left + harness.cell_centre(*cell)[0], top + harness.cell_centre(*cell)[1])
            board = puzzle.slide(board, *cell)
            harness.wait_until(lambda: harness.read_board(skin, display.grab(left, top, WIDTH, HEIGHT)) == board,
                               "the move on the screen")
        pointer.move(0, 0)
        time.sleep(4)
        images.write_png(os.path.join(args.out, "playing.png"), harness.steady_grab(display, window))

        pointer.click(left + harness.button_centre("results")[0], top + harness.button_centre("results")[1])
        dialog = game.wait_dialog("Top Game Scores")
        pointer.move(0, 0)
        r = dialog["rect"]
        both = (min(r[0], window[0]), min(r[1], window[1]), max(r[2], window[2]), max(r[3], window[3]))
        images.write_png(os.path.join(args.out, "results.png"), harness.steady_grab(display, both))

        pointer.move(left + harness.FREE_SPOT[0], top + harness.FREE_SPOT[1])
        pointer.key("Escape")
        game.wait_no_dialog("Top Game Scores")
        pointer.key("Escape")
        game.wait_exit()
    finally:
        game.stop()
    print("wrote %s and %s" % (os.path.join(args.out, "playing.png"), os.path.join(args.out, "results.png")))


if __name__ == "__main__":
    main()
