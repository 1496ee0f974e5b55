"""The sizes and places of the dialogs whose size depends on what they hold, the same in both
programs under a window manager (openbox): Results holding the longest names the table keeps
(29 characters) and names of wide letters stays the size of its template, its names cut, and
is centred on the game; the message that refuses an empty name has the Windows message box's
size and is centred on the name dialog. Sizes are the windows' inside their frames, as X holds
them; a place is the frame's centre against its owner's.

Run against the program ZELVO_PROGRAM names (harness/program.py)."""

import harness
from harness import program, records, screen

# The Windows program's, as Wine under openbox shows them (X's client sizes), and where each
# frame is from its owner's (left edge from left edge, top from top): Results on the game, the
# message on the name dialog (whose half pixel left over goes to the right).
RESULTS_SIZE = (197, 245)
RESULTS_OFFSET = (10, -3)
MESSAGE_SIZE = (194, 63)
MESSAGE_OFFSET = (43, 35)
# How far a dialog's frame centre may sit from its owner's: the frames' halves rounded.
CENTRE_SLACK = 1

# Names of wide letters that fill the table's rows: 26 and 29 (the longest it keeps).
LONG_NAMES = (b"W" * 26, b"W" * 29, b"M" * 29, b"WMWMWMWMWMWMWMWMWMWMWMWMW", b"Ada")


def framed_centre(window):
    """The centre of a window's frame (the window manager's around it), and its extents."""
    left, right, top, bottom = harness.wait_until(lambda: screen.frame_extents(window),
                                                  "the frame of window %#x" % window)
    x, y, w, h = screen.geometry(window)
    return ((x - left) + (w + left + right) / 2, (y - top) + (h + top + bottom) / 2)


def frame_offset(window, owner):
    """Where a window's frame is from its owner's: (left, top), each edge against the other's."""
    (left, _, top, _), (owner_left, _, owner_top, _) = screen.frame_extents(window), screen.frame_extents(owner)
    x, y, _, _ = screen.geometry(window)
    ox, oy, _, _ = screen.geometry(owner)
    return (x - left) - (ox - owner_left), (y - top) - (oy - owner_top)


def settled_size(window):
    """A window's size once the window manager has framed it and it has kept one size for a
    moment (a dialog may be resized once it is shown)."""
    harness.wait_until(lambda: screen.frame_extents(window), "the frame of window %#x" % window)
    seen = []

    def settled():
        size = screen.geometry(window)[2:]
        seen.append(size)
        return size if len(seen) > 4 and len(set(seen[-5:])) == 1 else None

    return harness.wait_until(settled, "the size of window %#x to settle" % window)


class DialogPlacesTest(program.TestCase):

    WINDOW_MANAGER = True

    def assert_centred_on(self, window, owner, what, offset):
        def off_centre():
            (cx, cy), (ox, oy) = framed_centre(window), framed_centre(owner)
            return cx - ox, cy - oy

        harness.wait_until(lambda: max(abs(d) for d in off_centre()) <= CENTRE_SLACK,
                           "%s centred on its owner (off by %r)" % (what, off_centre()))
        self.assertEqual(frame_offset(window, owner), offset, what)

    def test_results_keep_their_size_with_the_longest_names(self):
        names = list(LONG_NAMES) + [name for name, _ in records.default_table()[len(LONG_NAMES):]]
        table = records.encode(records.image_of([(name, 60 * (k + 1)) for k, name in enumerate(names)]))
        game = self.start_game(records=table)
        window = harness.wait_until(game.x_window, "the game's X window")
        harness.wait_until(lambda: screen.x_focus() == window, "the keyboard focus on the game")
        self.click(game, *harness.button_centre("results"))
        dialog = harness.wait_until(lambda: game.x_dialog("Top Game Scores"), "the Results dialog")
        self.assertEqual(settled_size(dialog), RESULTS_SIZE)
        self.assert_centred_on(dialog, window, "Results", RESULTS_OFFSET)
        self.pointer.key("Escape")
        game.wait_no_dialog("Top Game Scores")
        self.assertEqual(self.close_game(game), 0)

    def test_the_empty_name_message_is_the_message_box_size_centred_on_the_name_dialog(self):
        game = self.start_game()
        window = harness.wait_until(game.x_window, "the game's X window")
        harness.wait_until(lambda: screen.x_focus() == window, "the keyboard focus on the game")
        self.solve(game, *self.new_game(game))
        victory = harness.wait_until(lambda: game.x_dialog("Victory!!!"), "the Victory dialog")
        harness.wait_until(lambda: screen.x_focus() == victory, "the focus on Victory")
        self.pointer.key("Return")
        game.wait_no_dialog("Victory!!!")
        name = harness.wait_until(lambda: game.x_dialog("Top 10 result"), "the name dialog")
        harness.wait_until(lambda: screen.x_focus() == name, "the focus on the name dialog")
        # The name field is empty: OK refuses it with the message, titled as the game.
        self.pointer.key("Return")
        message = harness.wait_until(
            lambda: next((w for w in screen.visible_windows(game.process.pid, harness.WINDOW_TITLE)
                          if w != window), None), "the message titled %s" % harness.WINDOW_TITLE)
        harness.wait_until(lambda: screen.x_focus() == message, "the focus on the message")
        self.assertEqual(settled_size(message), MESSAGE_SIZE)
        self.assert_centred_on(message, name, "the message", MESSAGE_OFFSET)
        self.pointer.key("Return")
        harness.wait_until(lambda: message not in screen.visible_windows(game.process.pid),
                           "the message to close")
        harness.wait_until(lambda: screen.x_focus() == name, "the focus back on the name dialog")
        self.pointer.key("Escape")
        game.wait_no_dialog("Top 10 result")
        self.assertEqual(self.close_game(game), 0)


if __name__ == "__main__":
    harness.main()
