#!/usr/bin/env python3
"""Makes the documentation's screenshots of the native program: docs/native-playing.png (a
game in play, the window alone), and each dialog over the window: docs/native-about.png,
docs/native-results.png, docs/native-victory.png and docs/native-name.png.

Run it after building the linux preset:

    PYTHONPATH=tests /usr/bin/python3 tests/gtk/screenshots.py

It opens a screen of its own (Xvfb, 1024 x 768) with openbox drawing the dialogs' frames, set
as scripts/play sets it when it starts one: a title bar with the caption and a close button.
"""

import argparse
import os
import subprocess
import tempfile
import time

import harness
from harness import images, native, places, puzzle, screen

WIDTH, HEIGHT = harness.WINDOW_SIZE


def openbox_options(folder):
    """Openbox's own settings with the title bar of scripts/play: label and close button."""
    rc = "/etc/xdg/openbox/rc.xml"
    if not os.path.exists(rc):
        return []
    path = os.path.join(folder, "rc.xml")
    subprocess.run("sed 's|<titleLayout>[^<]*</titleLayout>|<titleLayout>NLC</titleLayout>|' %s > %s"
                   % (rc, path), shell=True, check=True)
    return ["--config-file", path]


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
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    written = []

    with tempfile.TemporaryDirectory() as folder:
        options = openbox_options(folder)
        Shooter.SCREEN = lambda window_manager: screen.Screen(window_manager, options)
        Shooter.setUpClass()
        try:
            shooter = Shooter()
            game = native.Game().start()
            try:
                left, top = game.origin()
                window = (left, top, left + WIDTH, top + HEIGHT)

                def save(name, rect):
                    path = os.path.join(args.out, name)
                    images.write_png(path, harness.steady_grab(shooter.display, rect))
                    written.append(path)

                def with_dialog(name, title):
                    dialog = game.wait_dialog(title)
                    shooter.pointer.move(0, 0)
                    time.sleep(0.5)
                    r = framed(dialog)
                    save(name, (min(r[0], window[0]) - 10, min(r[1], window[1]) - 10,
                                max(r[2], window[2]) + 10, max(r[3], window[3]) + 10))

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
