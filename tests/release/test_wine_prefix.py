"""The build's Wine prefixes are made with the architecture they are asked for, whichever Wine
the machine has: a new prefix made through scripts/wine-session or scripts/wine-run alone is a
32-bit one unless WINEARCH asks for win64, even where Debian's wine64 would make it 64-bit.
Every prefix is a copy of one template made once, whose system files it links (read-only, the
same file in every copy); and making one writes nothing into the player's data folder (Wine's
menu builder is off)."""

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

    def make(self, command, prefix, arch, base=None):
        env = dict(base or os.environ, WINEPREFIX=prefix)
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


    def test_prefixes_link_one_template_and_write_nothing_into_the_data_folder(self):
        work = tempfile.mkdtemp(prefix="prefix-template-test-", dir=BUILD)
        self.addCleanup(shutil.rmtree, work, True)
        home = os.path.join(work, "home")
        data = os.path.join(home, "data")
        os.makedirs(data)
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=data, ZELVO_WINE_TEMPLATES=os.path.join(work, "templates"))
        env.pop("WINEARCH", None)
        prefixes = [os.path.join(work, name) for name in ("first", "second")]
        for prefix in prefixes:
            done = self.make([WINE_RUN, "cmd", "/c", "exit", "0"], prefix, None, env)
            self.assertEqual(done.returncode, 0, done.stderr)
            subprocess.run(["wineserver", "-k"], env=dict(env, WINEPREFIX=prefix), timeout=TIMEOUT)
        subprocess.run(["wineserver", "-w"], env=dict(env, WINEPREFIX=os.path.join(work, "templates", "win32")),
                       timeout=TIMEOUT)
        self.assertEqual(os.listdir(data), [], "Wine wrote into the player's data folder")

        # A system file is one file, read-only, in the template and in both copies; the registry
        # is each copy's own.
        dll = os.path.join("drive_c", "windows", "system32", "kernel32.dll")
        found = [os.stat(os.path.join(p, dll)) for p in [os.path.join(work, "templates", "win32")] + prefixes]
        self.assertEqual(len({(s.st_dev, s.st_ino) for s in found}), 1)
        self.assertEqual(found[0].st_mode & 0o222, 0)
        registries = [os.stat(os.path.join(p, "system.reg")) for p in prefixes]
        self.assertNotEqual(registries[0].st_ino, registries[1].st_ino)
        self.assertEqual(registries[0].st_nlink, 1)


if __name__ == "__main__":
    unittest.main(verbosity=2, argv=[sys.argv[0]])
