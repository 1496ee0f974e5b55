#!/usr/bin/env python3
"""Makes the documentation's screenshots of the native program: docs/native-playing.png (a
game in play, the window alone), and each dialog over the window: docs/native-about.png,
docs/native-results.png, docs/native-victory.png, docs/native-message.png (an empty name
refused) and docs/native-name.png.

Run it after building the linux preset:

    PYTHONPATH=tests /usr/bin/python3 tests/gtk/screenshots.py

It opens a screen of its own (Xvfb, 1024 x 768) with openbox drawing the dialogs' frames, set
as scripts/play sets it when it starts one: a title bar with the caption and a close button.
With --scale 2 or 3 the desktop is scaled by that whole factor (GDK_SCALE, on a screen large
enough) and the files are named with it (native-playing-2x.png and so on).
"""

import argparse
import os
import tempfile
import time

import harness
from harness import images, native, places, puzzle, screen

WIDTH, HEIGHT = harness.WINDOW_SIZE


def framed(window):
    """A window's rectangle with the window manager's frame: (left, top, right, bottom)."""
    x, y, w, h = screen.geometry(window)
    left, right, top, bottom = screen.frame_extents(window) or (0, 0, 0, 0)
    return x - left, y - top, x + w + right, y + h + bottom


class Shooter(native.TestCase):
    """The harness's ways to look at and drive the game, outside a test run, on a screen with
    openbox (SCREEN is set to one with the title bar of scripts/play)."""

    WINDOW_MANAGER = True

    def runTest(self):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", default=places.DOCS, help="folder for the PNG files")
    parser.add_argument("--scale", type=int, default=1, choices=(1, 2, 3), help="the desktop's scale factor")
    args = parser.parse_args()
    factor = args.scale
    suffix = "" if factor == 1 else "-%dx" % factor

    class ScaledScreen(screen.Screen):
        SIZE = (1024 * factor, 768 * factor)

    os.makedirs(args.out, exist_ok=True)
    written = []

    with tempfile.TemporaryDirectory() as folder:
        # Openbox's title bar as scripts/play sets it: the label and the close button.
        Shooter.SCREEN = lambda window_manager: ScaledScreen(window_manager, {"theme/titleLayout": "NLC"})
        Shooter.setUpClass()
        if factor != 1:
            Shooter.screen._set("GDK_SCALE", str(factor))
        try:
            shooter = Shooter()
            game = native.Game(factor=factor).start()
            try:
                left, top = game.origin()
                window = (left, top, left + WIDTH * factor, top + HEIGHT * factor)

                def save(name, rect):
                    name = name.replace(".png", suffix + ".png")
                    path = os.path.join(args.out, name)
                    images.write_png(path, harness.steady_grab(shooter.display, rect))
                    written.append(path)

                def other_windows(title):
                    """The game's windows with this title, the main one left out."""
                    return [w for w in screen.visible_windows(game.process.pid, title) if w != game.window]

                def with_dialog(name, title):
                    dialog = harness.wait_until(lambda: (other_windows(title) or [None])[0], "the dialog %r" % title)
                    shooter.pointer.move(0, 0)
                    time.sleep(0.5)
                    r = framed(dialog)
                    m = 10 * factor
                    save(name, (min(r[0], window[0]) - m, min(r[1], window[1]) - m,
                                max(r[2], window[2]) + m, max(r[3], window[3]) + m))

                _, _, board = shooter.new_game(game)
                # A few moves in, with the clock running.
                for _ in range(3):
                    col, row = puzzle.gap_of(board)
                    cell = (col, row - 1) if row > 0 else (col, row + 1)
                    shooter.click(game, *harness.cell_centre(*cell))
                    board = puzzle.slide(board, *cell)
                    harness.wait_until(lambda: harness.read_board(shooter.skin, shooter.client_image(game)) == board,
                                      "the move on the screen")
                shooter.pointer.move(0, 0)
                time.sleep(4)
                save("native-playing.png", window)

                for button, title, name in (("about", "About Zelvo", "native-about.png"),
                                            ("results", "Top Game Scores", "native-results.png")):
                    shooter.click(game, *harness.button_centre(button))
                    with_dialog(name, title)
                    shooter.pointer.key("Escape")
                    game.wait_no_dialog(title)

                # Won from the board as it stands.
                way = puzzle.solve(board)
                for col, row in puzzle.clicks_for(way):
                    shooter.click(game, *harness.cell_centre(col, row))
                with_dialog("native-victory.png", "Victory!!!")
                shooter.pointer.key("Return")
                game.wait_no_dialog("Victory!!!")
                game.wait_dialog("Top 10 result")
                # An empty name first: the message that refuses it.
                shooter.pointer.key("Return")
                with_dialog("native-message.png", "Zelvo")
                shooter.pointer.key("Return")
                harness.wait_until(lambda: not other_windows("Zelvo"), "the message to close")
                shooter.pointer.type("Ada")
                with_dialog("native-name.png", "Top 10 result")
                shooter.pointer.key("Return")
                game.wait_no_dialog("Top 10 result")
                shooter.pointer.key("Escape")
                game.wait_exit()
            finally:
                game.stop()
        finally:
            Shooter.tearDownClass()
    print("wrote " + ", ".join(written))


if __name__ == "__main__":
    main()
