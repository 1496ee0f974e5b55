"""A process stopped (SIGSTOP) at a chosen step, as a suspended laptop, a debugger or a swapped-out
process stops a game: strace stops it as it enters the first call of `syscall` (the sync of a
save's new file, say), and lets it go again, still stopped, until the test sends SIGCONT."""

import os
import signal
import subprocess
import tempfile

import harness


def state(pid):
    """The process's state letter in /proc (R, S, T stopped, t stopped by its tracer, ...)."""
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("State:"):
                return line.split()[1]
    return None


class StopAt:
    """Stops `pid` (all of its threads) as it first enters `syscall`. Start it, have the process
    reach that call, then wait(); resume() sends SIGCONT."""

    def __init__(self, test, pid, syscall):
        self.pid = pid
        self.log = tempfile.NamedTemporaryFile(prefix="zelvo-strace-")
        test.addCleanup(self.log.close)
        self.tracer = subprocess.Popen(
            ["strace", "-q", "-f", "-o", self.log.name, "-e", "trace=%s" % syscall,
             "-e", "inject=%s:signal=SIGSTOP:when=1" % syscall, "-p", str(pid)],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        test.addCleanup(self.cleanup)
        harness.wait_until(lambda: harness.traced(pid), "strace to attach")

    def wait(self):
        """Waits until the process has stopped there, then detaches strace: the process stays
        stopped, untraced."""
        def stopped():
            with open(self.log.name, "rb") as f:
                return b"stopped by SIGSTOP" in f.read()

        harness.wait_until(stopped, "the process stopped")
        self.tracer.terminate()
        self.tracer.wait(harness.TIMEOUT)
        harness.wait_until(lambda: state(self.pid) == "T" and not harness.traced(self.pid),
                           "the process stopped and untraced")

    def resume(self):
        os.kill(self.pid, signal.SIGCONT)

    def cleanup(self):
        if self.tracer.poll() is None:
            self.tracer.kill()
            self.tracer.wait()
        try:
            os.kill(self.pid, signal.SIGCONT)
        except ProcessLookupError:
            pass
