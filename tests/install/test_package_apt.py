"""The Debian package installed into this machine with apt-get, as a player installs it: its
files where dpkg lists them, zelvo --version answered from the games' folder, the desktop
entry and metainfo valid where desktops read them, the desktop entry's launcher starting the
installed game on a screen of the test's own, and apt-get purge taking every file of it away
again.

The test needs root, and one run at a time holds the package on the machine (a lock). A machine
where a zelvo package is installed already is left as it is, and the test fails; so does one
where the package cannot be removed again.
"""

import fcntl
import os
import subprocess
import tempfile

import installs
from installs import APP_ID, VERSION, native, run
from native import harness, records

PROGRAM = "/usr/games/zelvo"
LAUNCHER = "/usr/share/applications/%s.desktop" % APP_ID
LOCK = os.path.join(tempfile.gettempdir(), "zelvo-package-test.lock")
APT = ["apt-get", "-y", "-q", "-o", "DPkg::Lock::Timeout=600"]


def package_status():
    done = run(["dpkg-query", "--show", "--showformat=${Status}", "zelvo"], check=False)
    return done.stdout.strip() if done.returncode == 0 else "not known"


def gone(status):
    """Whether dpkg knows nothing of the package, or knows it is not installed (not even its
    configuration)."""
    return status == "not known" or status.endswith(" not-installed")


def apt(*args):
    return run(APT + list(args), env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"), timeout=900)


class AptTest(native.ScreenTestCase):

    WINDOW_MANAGER = False

    def setUp(self):
        if os.geteuid() != 0:
            self.fail("installing the package with apt-get needs root")
        run([installs.CMAKE, "--build", installs.BUILD, "--target", "package"])
        self.deb = os.environ.get("ZELVO_DEB") or os.path.join(installs.BUILD, "zelvo_%s_%s.deb" % (
            VERSION, run(["dpkg", "--print-architecture"]).stdout.strip()))
        lock = open(LOCK, "w")
        self.addCleanup(lock.close)
        fcntl.flock(lock, fcntl.LOCK_EX)
        status = package_status()
        if not gone(status):
            self.fail("a zelvo package is on this machine already (%s): the test leaves it alone" % status)

    def purge(self):
        """Removes the package with its configuration, or fails loudly."""
        if gone(package_status()):
            return
        apt("purge", "zelvo")
        self.assertTrue(gone(package_status()), "zelvo is still on the machine: %s" % package_status())

    def test_installed_with_apt_it_starts_from_its_launcher_and_purge_leaves_nothing(self):
        self.addCleanup(self.purge)
        apt("install", os.path.abspath(self.deb))
        self.assertEqual(package_status(), "install ok installed")
        listed = run(["dpkg-query", "--listfiles", "zelvo"]).stdout.splitlines()
        self.assertIn(PROGRAM, listed)
        self.assertIn(LAUNCHER, listed)

        self.assertEqual(run([PROGRAM, "--version"]).stdout, "zelvo %s\n" % VERSION)
        self.assertEqual(run(["man", "--where", "6", "zelvo"]).stdout.strip(), "/usr/share/man/man6/zelvo.6.gz")
        entry = installs.check_installed_data(self, "/usr/share", PROGRAM)
        self.assertEqual(installs.exec_arguments(entry["Exec"]), [PROGRAM])

        # The launcher, opened as a desktop opens it, starts the installed game for a player
        # whose best times go to their own data folder.
        home = tempfile.mkdtemp(prefix="zelvo-apt-home-")
        self.addCleanup(lambda: subprocess.run(["rm", "-rf", home]))
        installs.start_from_launcher(self, LAUNCHER, harness.player_environment(home, None), PROGRAM)
        self.assertEqual(installs.read(os.path.join(home, ".local", "share", "zelvo", "records.dat")),
                         records.DEFAULT_FILE)

        # Purged, nothing of it is left: every file gone, and every folder that no other package
        # holds.
        self.purge()
        for path in (os.path.normpath(p) for p in listed):
            if path == "/":
                continue
            if os.path.isdir(path) and not os.path.islink(path):
                held = run(["dpkg-query", "--search", path], check=False).returncode == 0
                self.assertTrue(held, "%s is left, and no package holds it" % path)
            else:
                self.assertFalse(os.path.lexists(path), "%s is left" % path)


if __name__ == "__main__":
    native.main()
