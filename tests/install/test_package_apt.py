"""The Debian package installed with apt-get, as a player installs it, into a scratch root that
knows every package of this machine (a copy of dpkg's database) and holds nothing else: apt
finds the game's dependencies installed, dpkg lays down its files under the root; there
zelvo --version answers, man finds the page, the desktop entry and metainfo are valid, the
desktop entry's launcher starts the installed game on a screen of the test's own, and
apt-get remove takes every file of it away again.

Nothing of the machine is changed, so runs of the test side by side do not meet: apt and dpkg
take their locks, caches and logs in the scratch root, and read none of the machine's apt
configuration. The launcher names /usr/games/zelvo, so it is opened in a mount namespace of its
own in which the scratch root's /usr/games stands at /usr/games. The test needs root, as dpkg
does to install files owned by root, and as the namespace's mount does.
"""

import os
import shutil
import tempfile
import unittest

import installs
from installs import APP_ID, DEB_VERSION, VERSION, harness, run
from harness import records, screen

PROGRAM = "/usr/games/zelvo"
LAUNCHER = "/usr/share/applications/%s.desktop" % APP_ID
MACHINE_DPKG = "/var/lib/dpkg"
# What the scratch root takes of dpkg's database: the packages and their files (so a file of
# another package is a conflict, and the folders they share stay on removal), the machine's
# architectures, diversions and overrides. No trigger is taken: none of the machine's runs.
DPKG_STATE = ["status", "arch", "diversions", "statoverride"]
FOLDERS = ["var/lib/dpkg/info", "var/lib/dpkg/updates", "var/lib/dpkg/triggers", "var/lib/apt/lists/partial",
           "var/cache/apt/archives/partial", "var/log/apt", "etc/apt/apt.conf.d", "etc/apt/preferences.d",
           "etc/apt/sources.list.d", "etc/apt/trusted.gpg.d"]


def make_scratch_root(test):
    """A new scratch root with a copy of this machine's dpkg database and an apt configuration
    that keeps apt and dpkg in it; returns (root, the environment apt-get runs with)."""
    work = tempfile.mkdtemp(prefix="zelvo-apt-")
    test.addCleanup(shutil.rmtree, work, ignore_errors=True)
    root = os.path.join(work, "root")
    for folder in FOLDERS:
        os.makedirs(os.path.join(root, folder))
    dpkg = os.path.join(root, "var", "lib", "dpkg")
    for name in DPKG_STATE:
        if os.path.exists(os.path.join(MACHINE_DPKG, name)):
            shutil.copyfile(os.path.join(MACHINE_DPKG, name), os.path.join(dpkg, name))
    info = os.path.join(MACHINE_DPKG, "info")
    for name in os.listdir(info):
        if name.endswith(".list"):
            shutil.copyfile(os.path.join(info, name), os.path.join(dpkg, "info", name))
    open(os.path.join(dpkg, "available"), "w").close()
    # Read before any other configuration, it names the root's own folders for the rest, which
    # are empty: none of the machine's sources, hooks or settings reaches apt.
    config = os.path.join(work, "apt.conf")
    with open(config, "w") as f:
        f.write('Dir "%s/";\n' % root)
        f.write('Dir::State::status "%s/status";\n' % dpkg)
        f.write('Dir::Bin::dpkg "/usr/bin/dpkg";\n')
        f.write('DPkg::Options { "--root=%s"; "--log=%s/var/log/dpkg.log"; };\n' % (root, root))
    env = dict(os.environ, APT_CONFIG=config, DEBIAN_FRONTEND="noninteractive")
    return root, env


def files_and_folders(root):
    """Every file and folder under `root`, relative to it, but for apt's and dpkg's own in var/
    and etc/."""
    found = set()
    for folder, folders, names in os.walk(root):
        relative = os.path.relpath(folder, root)
        if relative == ".":
            folders[:] = [f for f in folders if f not in ("var", "etc")]
        found.update(os.path.normpath(os.path.join(relative, n)) for n in folders + names)
    return found


class AptTest(screen.OnScreenOfItsOwn, unittest.TestCase):
    """On a bare screen of its own."""

    def setUp(self):
        if os.geteuid() != 0:
            self.fail("installing the package with apt-get needs root")
        run([installs.CMAKE, "--build", installs.BUILD, "--target", "package"])
        self.deb = os.environ.get("ZELVO_DEB") or os.path.join(installs.BUILD, "zelvo_%s_%s.deb" % (
            DEB_VERSION, run(["dpkg", "--print-architecture"]).stdout.strip()))
        self.root, self.apt_env = make_scratch_root(self)
        self.admin = os.path.join(self.root, "var", "lib", "dpkg")

    def apt(self, *args):
        return run(["apt-get", "-y", "-q"] + list(args), env=self.apt_env)

    def dpkg_query(self, *args, check=True):
        return run(["dpkg-query", "--admindir=" + self.admin] + list(args), check=check)

    def status(self):
        done = self.dpkg_query("--show", "--showformat=${Status}", "zelvo", check=False)
        return done.stdout.strip() if done.returncode == 0 else "not known"

    def test_installed_with_apt_it_starts_from_its_launcher_and_remove_leaves_nothing(self):
        self.assertEqual(files_and_folders(self.root), set())
        self.apt("install", os.path.abspath(self.deb))
        self.assertEqual(self.status(), "install ok installed")
        listed = [os.path.normpath(p) for p in self.dpkg_query("--listfiles", "zelvo").stdout.splitlines()]
        self.assertIn(PROGRAM, listed)
        self.assertIn(LAUNCHER, listed)
        installed = lambda path: self.root + path  # noqa: E731

        self.assertEqual(run([installed(PROGRAM), "--version"]).stdout, "zelvo %s\n" % VERSION)
        installs.check_hardened(self, installed(PROGRAM))
        page = run(["man", "--where", "6", "zelvo"], env=dict(os.environ, MANPATH=installed("/usr/share/man")))
        self.assertEqual(page.stdout.strip(), installed("/usr/share/man/man6/zelvo.6.gz"))
        entry = installs.check_installed_data(self, installed("/usr/share"), PROGRAM)
        self.assertEqual(installs.exec_arguments(entry["Exec"]), [PROGRAM])

        # The launcher, opened as a desktop opens it where the package's /usr/games is the
        # system's, starts the installed game for a player whose best times go to their own
        # data folder.
        home = tempfile.mkdtemp(prefix="zelvo-apt-home-")
        self.addCleanup(shutil.rmtree, home, ignore_errors=True)
        mounted = run(["unshare", "--mount", "--propagation", "private", "true"], check=False)
        self.assertEqual(mounted.returncode, 0, "no mount namespace for the launcher: " + mounted.stderr)
        launch = ["unshare", "--mount", "--propagation", "private", "sh", "-c",
                  'mount --bind "$1" /usr/games && exec gio launch "$2"', "sh",
                  installed("/usr/games"), installed(LAUNCHER)]
        installs.start_from_launcher(self, launch, harness.player_environment(home, None), installed(PROGRAM))
        self.assertEqual(installs.read(os.path.join(home, ".local", "share", "zelvo", "records.dat")),
                         records.DEFAULT_FILE)

        # Removed, dpkg knows nothing of it (it keeps no configuration), and nothing of it is
        # left: every file gone, and every folder that no other package holds.
        self.apt("remove", "zelvo")
        self.assertEqual(self.status(), "not known")
        for path in sorted(files_and_folders(self.root)):
            held = self.dpkg_query("--search", "/" + path, check=False).returncode == 0
            self.assertTrue(held and os.path.isdir(os.path.join(self.root, path)),
                            "/%s is left, and no other package holds it" % path)
        for path in listed:
            if path != "/" and not os.path.isdir(installed(path)):
                self.assertFalse(os.path.lexists(installed(path)), "%s is left" % path)


if __name__ == "__main__":
    harness.main()
