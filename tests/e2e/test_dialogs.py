"""What the dialogs show on the screen: the best-times table in line row by row for a
table that a damaged records.dat may hold, and About's version text whole."""

import collections

import harness
from harness import records, windows

RANKS_TEXT = "1.\n2.\n3.\n4.\n5.\n6.\n7.\n8.\n9.\n10."
VERSION_TEXT = "Zelvo Version 1.0"

# A table with what the game must show in line: a shortcut mark, a name wider than its
# column, line ends inside names, a field with no NUL, and both ends of a 32-bit time. The
# names that show nothing (spaces only) are where a row pushed down by the one above it
# would show.
CRAFTED = [
    (b"Tom & Jerry", 5),
    (b"Anna Maria Lopez Fernandez Ro", -2147483648),
    (b"   ", 20),
    (b"Ann\nBo", 30),
    (b" ", 2147483647),
    (b"Cy\rDi", 40),
    (b"  ", 50),
    (b"W" * records.NAME_SIZE, 60),
    (b"    ", 70),
    (b"Last", 80),
]


def paper_of(image):
    """The colour most of a region has: the dialog's background behind the text."""
    return collections.Counter(image.getpixel((x, y)) for y in range(image.height)
                               for x in range(image.width)).most_common(1)[0][0]


def ink_rows(image, paper):
    """The rows of a region that hold anything but the background."""
    return [y for y in range(image.height) if any(image.getpixel((x, y)) != paper for x in range(image.width))]


def ink_columns(image, paper, top=0, bottom=None):
    bottom = image.height if bottom is None else bottom
    return [x for x in range(image.width) if any(image.getpixel((x, y)) != paper for y in range(top, bottom))]


def runs(values):
    """Maximal runs of consecutive numbers, as (first, last + 1)."""
    out = []
    for v in values:
        if out and v == out[-1][1]:
            out[-1] = (out[-1][0], v + 1)
        else:
            out.append((v, v + 1))
    return out


class DialogPicturesTest(windows.TestCase):

    def grab_control(self, control):
        left, top, right, bottom = control["rect"]
        return self.display.grab(left, top, right - left, bottom - top)

    def test_each_row_of_the_best_times_lies_in_the_band_of_its_rank(self):
        game = self.start_game(records=records.encode(records.image_of(CRAFTED)))
        self.click(game, *harness.button_centre("results"))
        dialog = game.wait_dialog("Top Game Scores")
        self.hover(game, *harness.FREE_SPOT)  # the pointer off the dialog
        # The statics without an id all have the same one: they are told apart by their text.
        every = windows.probe("controls", dialog["hwnd"])
        controls = {c["id"]: c for c in every}
        ranks = [c for c in every if c["text"].replace("\r\n", "\n") == RANKS_TEXT]
        self.assertEqual(len(ranks), 1, "no static holds the ranks")
        names, times = controls[windows.IDC_RESULT_NAMES], controls[windows.IDC_RESULT_TIMES]

        def steady_pictures():
            shots = [self.grab_control(c) for c in (ranks[0], names, times)]
            again = [self.grab_control(c) for c in (ranks[0], names, times)]
            return shots if shots == again and ink_rows(shots[0], paper_of(shots[0])) else None

        rank_image, names_image, times_image = harness.wait_until(steady_pictures, "the dialog drawn")
        # The three columns start on the same line.
        self.assertEqual(ranks[0]["rect"][1], names["rect"][1])
        self.assertEqual(ranks[0]["rect"][1], times["rect"][1])

        # Each rank's band reaches halfway to its neighbours'.
        rank_runs = runs(ink_rows(rank_image, paper_of(rank_image)))
        self.assertEqual(len(rank_runs), 10, "the ranks show as %r" % (rank_runs,))
        edges = [0] + [(a[1] + b[0]) // 2 for a, b in zip(rank_runs, rank_runs[1:])] + [rank_image.height]
        bands = list(zip(edges, edges[1:]))

        def band_of(run):
            for k, (top, bottom) in enumerate(bands):
                if top <= run[0] and run[1] <= bottom:
                    return k
            return None

        for what, image in (("names", names_image), ("times", times_image)):
            for run in runs(ink_rows(image, paper_of(image))):
                self.assertIsNotNone(band_of(run), "%s: rows %d to %d lie across two ranks' bands %r"
                                     % (what, run[0], run[1] - 1, bands))

        # A name shows in its own band, and a band whose name is only spaces stays empty, so
        # no name took two lines and pushed the ones below it down.
        paper = paper_of(names_image)
        shown = [k for k, (top, bottom) in enumerate(bands)
                 if ink_columns(names_image, paper, top, bottom)]
        self.assertEqual(shown, [k for k, (name, _) in enumerate(CRAFTED) if name.strip()],
                         "the bands of the names column that show something")

        # Every time shows in its band: a short one as a short number at the right, the ends
        # of a 32-bit number filling the column, cut within their own band.
        paper = paper_of(times_image)
        for k, (top, bottom) in enumerate(bands):
            seconds = CRAFTED[k][1]
            columns = ink_columns(times_image, paper, top, bottom)
            self.assertTrue(columns, "the time of rank %d shows nothing" % (k + 1))
            width = columns[-1] + 1 - columns[0]
            self.assertGreaterEqual(columns[-1], times_image.width - 3, "rank %d: not right-aligned" % (k + 1))
            if abs(seconds) > 99:
                self.assertGreaterEqual(width, times_image.width * 2 // 3,
                                        "rank %d: %d shows %d pixels wide" % (k + 1, seconds, width))
            else:
                self.assertLessEqual(width, times_image.width // 2,
                                     "rank %d: %d shows %d pixels wide" % (k + 1, seconds, width))

        self.keys(game, "Escape")
        game.wait_no_dialog("Top Game Scores")
        # The game loaded the table as it stands, and keeps it so.
        self.assertEqual(self.close_game(game), 0)
        with open(game.records_path, "rb") as f:
            self.assertEqual(f.read(), records.encode(records.image_of(CRAFTED)))

    def test_about_shows_its_version_whole(self):
        game = self.start_game()
        self.click(game, *harness.button_centre("about"))
        dialog = game.wait_dialog("About Zelvo")
        self.hover(game, *harness.FREE_SPOT)
        version = [c for c in windows.probe("controls", dialog["hwnd"]) if c["text"] == VERSION_TEXT]
        self.assertEqual(len(version), 1, "no static holds %r" % VERSION_TEXT)
        image = harness.wait_until(
            lambda: (lambda shot: shot if ink_rows(shot, paper_of(shot)) else None)(self.grab_control(version[0])),
            "the version text drawn")
        paper = paper_of(image)
        # One line, its three words side by side, the last not touching the static's edge. A
        # gap of 3 pixels or more between glyphs is at least a space; some glyph pairs leave one
        # as wide ("1" and "." in MS Sans Serif), so a whole version shows two or more, and one
        # cut after "Version" shows one.
        words = [r for r in runs(ink_columns(image, paper)) if r]
        gaps = [b[0] - a[1] for a, b in zip(words, words[1:])]
        spaces = sum(1 for g in gaps if g >= 3)
        self.assertGreaterEqual(spaces, 2, "the version shows %d words: ink columns %r" % (spaces + 1, words))
        self.assertLess(words[-1][1], image.width, "the version's last word reaches the static's edge")
        self.keys(game, "Escape")
        game.wait_no_dialog("About Zelvo")
        self.assertEqual(self.close_game(game), 0)


if __name__ == "__main__":
    harness.main()
