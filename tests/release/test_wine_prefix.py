"""The build's Wine prefixes are made with the architecture they are asked for, whichever Wine
the machine has: a new prefix made through scripts/wine-session or scripts/wine-run alone is a
32-bit one unless WINEARCH asks for win64, even where Debian's wine64 would make it 64-bit."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
BUILD = os.environ.get("ZELVO_BUILD") or os.path.join(ROOT, "build", "windows")
WINE_RUN = os.path.join(ROOT, "scripts", "wine-run")
WINE_SESSION = os.path.join(ROOT, "scripts", "wine-session")
TIMEOUT = 600


def architecture(prefix):
    """win32 or win64, as the prefix's system registry records it."""
    with open(os.path.join(prefix, "system.reg"), encoding="latin-1") as f:
        for line in f:
            if line.startswith("#arch="):
                return line.strip()[len("#arch="):]
    raise AssertionError("system.reg in %s names no architecture" % prefix)


def has_wow64(prefix):
    return os.path.isdir(os.path.join(prefix, "drive_c", "windows", "syswow64"))


class WinePrefixTest(unittest.TestCase):

    def fresh_prefix(self):
        prefix = tempfile.mkdtemp(prefix="prefix-test-", dir=BUILD)
        shutil.rmtree(prefix)  # made by the script under test
        self.addCleanup(shutil.rmtree, prefix, True)
        return prefix

    def make(self, command, prefix, arch):
        env = dict(os.environ, WINEPREFIX=prefix)
        env.pop("WINEARCH", None)  # what the caller's session chose must not decide it
        if arch:
            env["WINEARCH"] = arch
        done = subprocess.run(command, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                              text=True, timeout=TIMEOUT)
        # The prefix's server flushes the registry to its files when it ends.
        subprocess.run(["wineserver", "-w"], env=env, timeout=TIMEOUT)
        return done

    def test_new_prefixes_have_the_architecture_asked_for(self):
        cases = [
            ("wine-session, by default", [WINE_SESSION, "true"], None, "win32"),
            ("wine-run alone, by default", [WINE_RUN, "cmd", "/c", "exit", "0"], None, "win32"),
        ]
        if shutil.which("wine64") or os.path.exists("/usr/lib/wine/wine64"):
            cases.append(("wine-session asked for win64", [WINE_SESSION, "true"], "win64", "win64"))
        for what, command, arch, expected in cases:
            with self.subTest(what):
                prefix = self.fresh_prefix()
                done = self.make(command, prefix, arch)
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertEqual(architecture(prefix), expected)
                self.assertEqual(has_wow64(prefix), expected == "win64")
                # A Windows program then runs in it.
                env = dict(os.environ, WINEPREFIX=prefix)
                env.pop("WINEARCH", None)
                if arch:
                    env["WINEARCH"] = arch
                ran = subprocess.run([WINE_RUN, "cmd", "/c", "exit", "7"], env=env,
                                     stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                     timeout=TIMEOUT)
                self.assertEqual(ran.returncode, 7, ran.stderr)
                subprocess.run(["wineserver", "-k"], env=env, timeout=TIMEOUT)


if __name__ == "__main__":
    unittest.main(verbosity=2, argv=[sys.argv[0]])
