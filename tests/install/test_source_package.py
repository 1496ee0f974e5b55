"""The Debian source package (debian/), built as a distribution builds it, from a fresh clone of
the commit: the upstream tarball is the tree without debian/; `dpkg-buildpackage -us -uc -S`
makes the source package and `dpkg-buildpackage -us -uc -b` the binary one; lintian --pedantic
reports no error and no warning on either .changes; the package is the one the build's package
target makes (the same files with the same modes and, but for the game, the same bytes; the
same control fields but for the size the game takes; the package target's is built in the same
clone); and once installed with apt-get into a
scratch root, the game is hardened (hardening-check) and answers --version."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

import installs
from installs import DEB_VERSION, VERSION, run
from test_package import data_entries, package_name
from test_package_apt import make_scratch_root

PROGRAM = "usr/games/zelvo"
JOBS = os.environ.get("ZELVO_TEST_JOBS") or "4"


def control_fields(deb):
    """A package's control fields, in order: [(name, value)]."""
    text = run(["dpkg-deb", "--field", deb]).stdout
    return re.findall(r"^([\w-]+): (.*(?:\n .*)*)", text, re.M)


def lintian(changes):
    """lintian --pedantic's report on a .changes: the tags it prints, and the lines of errors and
    warnings."""
    report = run(["lintian", "--pedantic", "--info", "--display-info", "--tag-display-limit", "0", changes],
                 check=False)
    print("lintian --pedantic %s:\n%s%s" % (os.path.basename(changes), report.stdout, report.stderr))
    return report, [line for line in report.stdout.splitlines() if line.startswith(("E: ", "W: "))]


class SourcePackageTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="source-package-", dir=installs.BUILD)
        commit = run(["git", "-C", installs.ROOT, "rev-parse", "HEAD"]).stdout.strip()
        cls.clone = os.path.join(cls.work, "zelvo")
        run(["git", "clone", "--quiet", "--no-checkout", installs.ROOT, cls.clone])
        run(["git", "-C", cls.clone, "checkout", "--quiet", "--detach", commit])
        # The upstream tarball: the tree at the commit without its debian/ folder.
        tar = subprocess.run(["git", "-C", cls.clone, "archive", "--format=tar", "--prefix=zelvo-%s/" % VERSION,
                              "HEAD", "--", ".", ":(exclude)debian"], capture_output=True, check=True).stdout
        with open(os.path.join(cls.work, "zelvo_%s.orig.tar.xz" % VERSION), "wb") as f:
            f.write(subprocess.run(["xz", "-c"], input=tar, capture_output=True, check=True).stdout)
        env = dict(os.environ, DEB_BUILD_OPTIONS="parallel=%s" % JOBS)
        for name in ("SOURCE_DATE_EPOCH", "CFLAGS", "CXXFLAGS", "CPPFLAGS", "LDFLAGS", "MAKEFLAGS"):
            env.pop(name, None)
        cls.built = {}
        for kind in ("-S", "-b"):
            cls.built[kind] = run(["dpkg-buildpackage", "-us", "-uc", kind], cwd=cls.clone, env=env, check=False,
                                  timeout=900)
        arch = run(["dpkg", "--print-architecture"]).stdout.strip()
        cls.source_changes = os.path.join(cls.work, "zelvo_%s_source.changes" % DEB_VERSION)
        cls.binary_changes = os.path.join(cls.work, "zelvo_%s_%s.changes" % (DEB_VERSION, arch))
        cls.deb = os.path.join(cls.work, package_name())

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def test_dpkg_buildpackage_builds_the_source_and_the_binary_package(self):
        for kind, done in self.built.items():
            self.assertEqual(done.returncode, 0, "dpkg-buildpackage %s failed:\n%s%s" % (kind, done.stdout[-6000:],
                                                                                       done.stderr[-6000:]))
        for name in ("zelvo_%s.dsc" % DEB_VERSION, "zelvo_%s.debian.tar.xz" % DEB_VERSION):
            self.assertTrue(os.path.exists(os.path.join(self.work, name)), name)
        self.assertTrue(os.path.exists(self.deb), self.deb)
        # The build took the hardening flags of Debian's own packages.
        log = self.built["-b"].stdout + self.built["-b"].stderr
        for flag in ("-D_FORTIFY_SOURCE=2", "-fstack-protector-strong", "-Wl,-z,relro", "-Wl,-z,now"):
            self.assertIn(flag, log)

    def test_lintian_reports_no_error_or_warning_on_the_source_or_the_binary(self):
        for changes in (self.source_changes, self.binary_changes):
            with self.subTest(os.path.basename(changes)):
                self.assertTrue(os.path.exists(changes), changes)
                report, problems = lintian(changes)
                self.assertEqual(problems, [])
                self.assertEqual(report.returncode, 0, report.stderr)

    def test_it_is_the_package_the_package_target_makes(self):
        # The package target's, built in the same clone (the linux preset's build of its own).
        env = dict(os.environ)
        env.pop("SOURCE_DATE_EPOCH", None)
        run([installs.CMAKE, "--preset", "linux", "-DZELVO_TESTS=OFF"], cwd=self.clone, env=env)
        run([installs.CMAKE, "--build", "--preset", "linux", "--target", "package"], cwd=self.clone, env=env,
            timeout=900)
        targets = os.path.join(self.clone, "build", "linux", package_name())
        ours, theirs = data_entries(self.deb), data_entries(targets)
        self.assertEqual(sorted(ours), sorted(theirs))
        for name in ours:
            mode, owner, group, _, data = ours[name]
            self.assertEqual((mode, owner, group), theirs[name][:3], name)
            if name != PROGRAM:
                self.assertEqual(data, theirs[name][4], name)
        # The same fields, in the same order; the size the game takes differs with its build.
        same = lambda fields: [(k, v) for k, v in fields if k != "Installed-Size"]  # noqa: E731
        self.assertEqual(same(control_fields(self.deb)), same(control_fields(targets)))
        self.assertIn(("Version", DEB_VERSION), control_fields(self.deb))
        self.assertRegex(dict(control_fields(self.deb))["Maintainer"], r"^Zelvo maintainers <[^@<>]+@[^@<>]+>$")

    def test_installed_with_apt_the_game_is_hardened(self):
        if os.geteuid() != 0:
            self.fail("installing the package with apt-get needs root")
        root, env = make_scratch_root(self)
        run(["apt-get", "-y", "-q", "install", os.path.abspath(self.deb)], env=env)
        program = os.path.join(root, PROGRAM)
        installs.check_hardened(self, program)
        self.assertEqual(run([program, "--version"]).stdout, "zelvo %s\n" % VERSION)


if __name__ == "__main__":
    unittest.main(verbosity=2, argv=[sys.argv[0]])
