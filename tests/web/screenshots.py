#!/usr/bin/env python3
"""Makes the documentation's screenshots of the web page, from the built site in headless
Chromium: docs/web-playing.png (a game in play on a desktop), docs/web-phone.png (the same on a
phone 360 x 640 at pixel ratio 3), docs/web-phone-412.png (a phone 412 x 915 at ratio 3: five
screen pixels to each skin pixel) and docs/web-phone-2.625.png (412 x 732 at ratio 2.625), and the four dialogs over the page, docs/web-about.png,
docs/web-results.png, docs/web-victory.png and docs/web-name.png.

Run it after building the web preset:

    /usr/bin/python3 tests/web/screenshots.py
"""

import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import browser  # noqa: E402
from browser import harness, images  # noqa: E402

DOCS = os.path.join(browser.ROOT, "docs")
# A second whose scramble is dealt, and how many of the moves back to the solved board are
# made before the picture is taken.
SECONDS = 1
MOVES = 20
# Around the canvas: the page's own room, in CSS pixels.
MARGIN = 24


def around_canvas(page, shot, below=0):
    """The part of a screenshot around the canvas (and `below` CSS pixels under it)."""
    (left, top, width, height), ratio = page.canvas_box()
    box = [round((left - MARGIN) * ratio), round((top - MARGIN) * ratio),
           round((left + width + MARGIN) * ratio), round((top + height + MARGIN + below) * ratio)]
    return shot.crop((max(0, box[0]), max(0, box[1]), min(shot.width, box[2]),
                      min(shot.height, box[3])))


def play_some(page, skin):
    browser.new_game(page, skin, SECONDS)
    way = browser.puzzle.shortest_way_back(browser.puzzle.scramble_path(SECONDS))
    for col, row in browser.puzzle.clicks_for(way)[:MOVES]:
        page.press(*harness.cell_centre(col, row))
    time.sleep(3.2)


def save(name, image):
    path = os.path.join(DOCS, name)
    images.write_png(path, image)
    print(path)


def main():
    skin = harness.Skin()
    server = browser.Server(browser.SITE)
    try:
        page = browser.Browser(browser.DESKTOP)
        page.fix_clock(SECONDS)
        page.open(server.url)
        play_some(page, skin)
        page.hover(*harness.cell_centre(3, 3))
        save("web-playing.png", around_canvas(page, page.screenshot(), below=40))

        page.press(*harness.button_centre("results"))
        page.wait_dialog("results")
        save("web-results.png", around_canvas(page, page.screenshot()))
        page.key("Escape")
        page.press(*harness.button_centre("about"))
        page.wait_dialog("about")
        save("web-about.png", around_canvas(page, page.screenshot()))
        page.key("Escape")

        way = browser.puzzle.shortest_way_back(browser.puzzle.scramble_path(SECONDS))
        for col, row in browser.puzzle.clicks_for(way)[MOVES:]:
            page.press(*harness.cell_centre(col, row))
        page.wait_dialog("victory")
        save("web-victory.png", around_canvas(page, page.screenshot()))
        page.key("Enter")
        page.wait_dialog("name-entry")
        page.type("Ada")
        save("web-name.png", around_canvas(page, page.screenshot()))
        page.quit()

        for name, screen in (("web-phone.png", browser.PHONE),
                             ("web-phone-412.png", dict(browser.PHONE, width=412, height=915)),
                             ("web-phone-2.625.png", dict(browser.PHONE, width=412, height=732,
                                                          pixelRatio=2.625))):
            phone = browser.Browser(screen)
            phone.fix_clock(SECONDS)
            phone.open(server.url)
            play_some(phone, skin)
            phone.client()  # every skin pixel a whole square, or this fails
            save(name, phone.screenshot())
            phone.quit()
    finally:
        server.stop()


if __name__ == "__main__":
    main()
