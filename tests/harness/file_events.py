"""What happens to the files of one folder, as Linux's inotify reports it at once (through
Debian's python3-pyinotify): the end-to-end tests kill a save at a chosen step by waiting for
the event that step makes."""

import collections
import time
import warnings

with warnings.catch_warnings():
    warnings.simplefilter("ignore", DeprecationWarning)  # pyinotify still imports asyncore
    import pyinotify

IN_MODIFY = pyinotify.IN_MODIFY
IN_OPEN = pyinotify.IN_OPEN
# A file made anew is created; one left by an earlier save is opened again.
CREATIONS = pyinotify.IN_OPEN | pyinotify.IN_CREATE | pyinotify.IN_MOVED_TO


class FileEvents:
    """The events of `mask` on the files of `folder`, in the order they happened."""

    def __init__(self, folder, mask):
        self._events = collections.deque()
        self._watches = pyinotify.WatchManager()
        self._watches.add_watch(folder, mask, quiet=False)
        self._notifier = pyinotify.Notifier(
            self._watches, lambda event: self._events.append((event.name, event.mask)))

    def _take(self, timeout):
        """Takes in what inotify reports within `timeout` seconds; False when nothing came."""
        if not self._notifier.check_events(max(0, int(timeout * 1000))):
            return False
        self._notifier.read_events()
        self._notifier.process_events()
        return True

    def drain(self):
        """Forgets what was reported so far."""
        while self._take(0):
            pass
        self._events.clear()

    def wait_for(self, accept, timeout):
        """The name of the first event that `accept(name, mask)` takes, or None when `timeout`
        passes first."""
        deadline = time.monotonic() + timeout
        while True:
            while self._events:
                name, mask = self._events.popleft()
                if accept(name, mask):
                    return name
            left = deadline - time.monotonic()
            if left <= 0 or not self._take(left):
                return None

    def close(self):
        self._notifier.stop()
