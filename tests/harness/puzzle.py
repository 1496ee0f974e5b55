"""The game's board as the tests model it: the scramble the game makes from a seed, and
ways back to the solved board (by retracing the scramble, or by search).

A board is a tuple of 16 values row by row from the top left, 0 for the gap.
"""

import heapq

SOLVED = tuple(list(range(1, 16)) + [0])

# Move codes: which tile slides into the gap.
DOWN, LEFT, UP, RIGHT, NONE = range(5)
# The cell that slides, relative to the gap (col, row), and whether the gap may move so.
_SOURCE = {DOWN: (0, -1), LEFT: (1, 0), UP: (0, 1), RIGHT: (-1, 0)}


def gap_of(board):
    i = board.index(0)
    return i % 4, i // 4


def move(board, code):
    """The board after a move code, or None when the game refuses it (or it is NONE)."""
    if code not in _SOURCE:
        return None
    col, row = gap_of(board)
    dc, dr = _SOURCE[code]
    c, r = col + dc, row + dr
    if not (0 <= c < 4 and 0 <= r < 4):
        return None
    return slide(board, c, r)


def slide(board, col, row):
    """The board after the tile at (col, row) slides into the gap next to it."""
    gc, gr = gap_of(board)
    if abs(gc - col) + abs(gr - row) != 1:
        raise ValueError("cell (%d, %d) is not next to the gap at (%d, %d)" % (col, row, gc, gr))
    cells = list(board)
    cells[gr * 4 + gc], cells[row * 4 + col] = cells[row * 4 + col], 0
    return tuple(cells)


class RandGen:
    """The game's random source: a 32-bit linear congruential generator, 15-bit draws."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 214013 + 2531011) & 0xFFFFFFFF
        return (self.state >> 16) & 0x7FFF


def scramble_path(seed):
    """The boards the scramble from `seed` passes through, solved first, scrambled last:
    200 draws of Next() / 8191, refused moves leaving the board as it was."""
    rng = RandGen(seed)
    boards = [SOLVED]
    for _ in range(200):
        after = move(boards[-1], rng.next() // 8191)
        if after is not None:
            boards.append(after)
    return boards


def scramble(seed):
    return scramble_path(seed)[-1]


def find_seed(board, around, spread):
    """The seed in around - spread .. around + spread whose scramble gives `board`, and
    its path; (None, None) when none does."""
    for delta in range(spread + 1):
        for seed in {around - delta, around + delta}:
            path = scramble_path(seed)
            if path[-1] == board:
                return seed, path
    return None, None


def shortest_way_back(path):
    """The shortest sequence of boards from path[-1] to path[0] that steps only between
    boards the path visits one after the other (breadth-first over those steps)."""
    neighbours = {}
    for a, b in zip(path, path[1:]):
        neighbours.setdefault(a, set()).add(b)
        neighbours.setdefault(b, set()).add(a)
    start, goal = path[-1], path[0]
    previous = {start: None}
    frontier = [start]
    while frontier and goal not in previous:
        nxt = []
        for board in frontier:
            for n in neighbours.get(board, ()):
                if n not in previous:
                    previous[n] = board
                    nxt.append(n)
        frontier = nxt
    way = [goal]
    while previous[way[-1]] is not None:
        way.append(previous[way[-1]])
    return way[::-1]


def clicks_for(way):
    """The cells (col, row) to click to walk a sequence of boards: each step slides the tile
    that stands where the gap will be."""
    return [gap_of(b) for b in way[1:]]


def solvable(board):
    inversions = sum(1 for i, a in enumerate(board) for b in board[i + 1:] if a and b and a > b)
    _, gap_row = gap_of(board)
    return (inversions + (3 - gap_row)) % 2 == 0


def _line_conflicts(goals):
    """Extra moves forced by the tiles of one line that sit in their goal line but in the
    wrong order: two for each tile that must leave the line (the one in the most
    conflicts goes first). `goals` are those tiles' goal places along the line, in order."""
    tiles = list(goals)
    extra = 0
    while True:
        conflicts = [sum(1 for j, b in enumerate(tiles) if (j < k and b > a) or (j > k and b < a))
                     for k, a in enumerate(tiles)]
        if not conflicts or max(conflicts) == 0:
            return extra
        tiles.pop(conflicts.index(max(conflicts)))
        extra += 2


_row_cache = {}
_col_cache = {}


def _row_conflicts(row, values):
    key = (row, values)
    if key not in _row_cache:
        _row_cache[key] = _line_conflicts([(v - 1) % 4 for v in values if v and (v - 1) // 4 == row])
    return _row_cache[key]


def _col_conflicts(col, values):
    key = (col, values)
    if key not in _col_cache:
        _col_cache[key] = _line_conflicts([(v - 1) // 4 for v in values if v and (v - 1) % 4 == col])
    return _col_cache[key]


def _manhattan(board):
    return sum(abs(i % 4 - (v - 1) % 4) + abs(i // 4 - (v - 1) // 4) for i, v in enumerate(board) if v)


def _conflicts(board):
    return (sum(_row_conflicts(r, board[4 * r:4 * r + 4]) for r in range(4))
            + sum(_col_conflicts(c, board[c::4]) for c in range(4)))


def _heuristic(board):
    """Manhattan distance plus linear conflicts: a lower bound of the moves left."""
    return _manhattan(board) + _conflicts(board)


def solve(board, weight=3, node_limit=2_000_000):
    """A way to the solved board as the sequence of boards, not always the shortest:
    weighted A*, best first on g + weight * (Manhattan distance + linear conflicts), which
    takes a moment where an optimal search in Python can take minutes. None past
    `node_limit` boards."""
    if not solvable(board):
        raise ValueError("the board cannot be solved: %r" % (board,))
    previous = {board: None}
    cost = {board: 0}
    queue = [(weight * _heuristic(board), 0, board)]
    while queue:
        _, g, b = heapq.heappop(queue)
        if b == SOLVED:
            way = [b]
            while previous[way[-1]] is not None:
                way.append(previous[way[-1]])
            return way[::-1]
        if g > cost[b]:
            continue
        if len(previous) > node_limit:
            return None
        col, row = gap_of(b)
        for c, r in ((col, row - 1), (col + 1, row), (col, row + 1), (col - 1, row)):
            if 0 <= c < 4 and 0 <= r < 4:
                n = slide(b, c, r)
                if n not in cost or g + 1 < cost[n]:
                    cost[n] = g + 1
                    previous[n] = b
                    heapq.heappush(queue, (g + 1 + weight * _heuristic(n), g + 1, n))
    return None
