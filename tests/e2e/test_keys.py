"""A whole game played with the arrow keys alone: each key slides the tile next to the gap that
can move its way (Left the tile right of the gap), and the solving key ends the game in the
Victory dialog as the solving click does."""

import harness
import puzzle


class KeysTest(harness.GameTestCase):

    def test_the_arrow_keys_play_a_whole_game_to_victory(self):
        game = self.start_game()
        before, after, board = self.new_game(game)
        seed, path = puzzle.find_seed(board, (before + after) // 2, (after - before) // 2 + 3)
        way = puzzle.shortest_way_back(path) if seed is not None else puzzle.solve(board)
        self.assertIsNotNone(way, "no solution found for %r" % (board,))
        for step, (key, after_key) in enumerate(zip(puzzle.keys_for(way), way[1:]), 1):
            self.keys(game, key)
            if after_key != puzzle.SOLVED:
                harness.wait_until(
                    lambda: harness.read_board(self.skin, self.client_image(game)) == after_key,
                    "key %d of %d (%s) on the screen" % (step, len(way) - 1, key))
        game.wait_dialog("Victory!!!")


if __name__ == "__main__":
    harness.main()
