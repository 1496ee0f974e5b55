"""The Debian package of the native game, as the linux build's package target makes it: the
same bytes from the same commit built in two fresh clones in different folders some seconds
apart, every entry with the commit's time (or SOURCE_DATE_EPOCH's); lintian reports no error;
it holds the files cmake --install lays down with the prefix /usr, byte for byte, and the
package's copyright, changelog and lintian overrides from debian/; and it depends on the package
of every shared library the game needs."""

import os
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile
import time
import unittest

import installs
from installs import run

DEB = os.environ.get("ZELVO_DEB")
# What the package holds of debian/, where debhelper installs it.
FROM_DEBIAN = {"usr/share/doc/zelvo/changelog.Debian.gz": "changelog",
               "usr/share/doc/zelvo/copyright": "copyright",
               "usr/share/lintian/overrides/zelvo": "zelvo.lintian-overrides"}


def package_name():
    return "zelvo_%s_%s.deb" % (installs.DEB_VERSION, run(["dpkg", "--print-architecture"]).stdout.strip())


def data_entries(deb):
    """The entries of a package's data archive: {name: (mode, owner, group, time, bytes)}."""
    work = tempfile.mkdtemp(prefix="zelvo-deb-")
    try:
        tar = os.path.join(work, "data.tar")
        with open(tar, "wb") as f:
            subprocess.run(["dpkg-deb", "--fsys-tarfile", deb], stdout=f, check=True, timeout=installs.TIMEOUT)
        entries = {}
        with tarfile.open(tar) as archive:
            for member in archive.getmembers():
                data = archive.extractfile(member).read() if member.isfile() else None
                entries[os.path.normpath(member.name)] = (member.mode, member.uname, member.gname, member.mtime, data)
        return entries
    finally:
        shutil.rmtree(work)


class ReproduciblePackageTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        root = installs.ROOT
        cls.commit = run(["git", "-C", root, "rev-parse", "HEAD"]).stdout.strip()
        cls.commit_time = int(run(["git", "-C", root, "log", "-1", "--format=%ct", cls.commit]).stdout)
        cls.work = tempfile.mkdtemp(prefix="reproducible-deb-", dir=installs.BUILD)
        cls.env = dict(os.environ)
        cls.env.pop("SOURCE_DATE_EPOCH", None)
        # Two clones whose paths differ in length and in every name.
        cls.clones = [os.path.join(cls.work, "first"), os.path.join(cls.work, "somewhere", "else", "zelvo clone")]
        cls.packages, cls.built = [], []
        for clone in cls.clones:
            if cls.packages:
                time.sleep(1.5)  # the second build starts well over a second after the first ends
            run(["git", "clone", "--quiet", "--no-checkout", root, clone])
            run(["git", "-C", clone, "checkout", "--quiet", "--detach", cls.commit])
            cls.build_package(clone, cls.env)
            cls.packages.append(os.path.join(clone, "build", "linux", package_name()))
            cls.built.append(installs.read(cls.packages[-1]))

    @classmethod
    def build_package(cls, clone, env):
        run([installs.CMAKE, "--preset", "linux", "-DZELVO_TESTS=OFF"], cwd=clone, env=env)
        run([installs.CMAKE, "--build", "--preset", "linux", "--target", "package"], cwd=clone, env=env)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def test_two_clones_build_the_same_bytes(self):
        first, second = self.built
        self.assertEqual(first, second, "the two packages differ")
        # Nor does any file in it name the folder it was built in.
        for name, entry in data_entries(self.packages[1]).items():
            self.assertNotIn(os.path.basename(self.work).encode(), entry[4] or b"", name)

    def test_the_entries_carry_the_commit_time_or_source_date_epoch(self):
        self.assertEqual({e[3] for e in data_entries(self.packages[0]).values()}, {self.commit_time})

        # A time of the packager's choosing changes the entries' times and nothing else.
        before = data_entries(self.packages[0])
        chosen = 1234567890
        self.build_package(self.clones[0], dict(self.env, SOURCE_DATE_EPOCH=str(chosen)))
        after = data_entries(self.packages[0])
        self.assertEqual({e[3] for e in after.values()}, {chosen})
        self.assertEqual({n: e[:3] + e[4:] for n, e in after.items()}, {n: e[:3] + e[4:] for n, e in before.items()})


class PackageTest(unittest.TestCase):
    """The package of the tree as it is, from the linux build under test."""

    @classmethod
    def setUpClass(cls):
        run([installs.CMAKE, "--build", installs.BUILD, "--target", "package"])
        cls.deb = DEB or os.path.join(installs.BUILD, package_name())
        print("\n" + run(["dpkg-deb", "--info", cls.deb]).stdout + run(["dpkg-deb", "--contents", cls.deb]).stdout)

    def field(self, name):
        return run(["dpkg-deb", "--field", self.deb, name]).stdout.strip()

    def test_lintian_reports_no_error_or_warning(self):
        report = run(["lintian", "--pedantic", "--info", "--display-info", "--tag-display-limit", "0", self.deb],
                     check=False)
        print(report.stdout + report.stderr)
        errors = [line for line in report.stdout.splitlines() if line.startswith(("E: ", "W: "))]
        self.assertEqual(errors, [])
        self.assertEqual(report.returncode, 0, report.stderr)

    def test_it_holds_the_installed_files_and_its_own_documentation(self):
        staged = installs.scratch_folder(self, "root")
        run([installs.CMAKE, "--install", installs.BUILD, "--prefix", "/usr", "--strip"],
            env=dict(os.environ, DESTDIR=staged))
        entries = data_entries(self.deb)
        files = sorted(name for name, e in entries.items() if e[4] is not None)
        self.assertEqual(files, sorted(installs.files_under(staged) + list(FROM_DEBIAN)))
        for name in installs.files_under(staged):
            self.assertEqual(entries[name][4], installs.read(os.path.join(staged, name)), name)
        for name, (mode, owner, group, _, data) in entries.items():
            executable = name.startswith("usr/games/")
            self.assertEqual((owner, group), ("root", "root"), name)
            self.assertEqual(mode, 0o755 if data is None or executable else 0o644, name)

        # debian/'s files: the copyright file as it is (the tree's licence in Debian's
        # machine-readable form), the changelog compressed as debhelper compresses it.
        debian = os.path.join(installs.ROOT, "debian")
        for name, source in FROM_DEBIAN.items():
            expected = installs.read(os.path.join(debian, source))
            if name.endswith(".gz"):
                expected = subprocess.run(["gzip", "-9nc", os.path.join(debian, source)], capture_output=True,
                                          check=True).stdout
            self.assertEqual(entries[name][4], expected, name)
        self.assertTrue(entries["usr/share/doc/zelvo/copyright"][4].startswith(
            b"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"))
        self.assertEqual((self.field("Package"), self.field("Version"), self.field("Section")),
                         ("zelvo", installs.DEB_VERSION, "games"))
        # The synopsis is the summary the build names.
        self.assertEqual(self.field("Description").split("\n")[0], installs.SUMMARY)

    def test_it_depends_on_the_package_of_every_library_the_game_needs(self):
        entries = data_entries(self.deb)
        game = installs.scratch_folder(self, "zelvo")
        with open(game, "wb") as f:
            f.write(entries["usr/games/zelvo"][4])
        needed = re.findall(r"^\s*NEEDED\s+(\S+)", run(["objdump", "-p", game]).stdout, re.M)
        self.assertIn("libgtk-3.so.0", needed)
        depends = {re.match(r"[\w.+-]+", d.strip()).group(0) for d in self.field("Depends").split(",")}
        for library in needed:
            # The packages that hold the library on this machine (for each architecture it has).
            owners = run(["dpkg-query", "--search", "*/" + library]).stdout
            packages = {line.split(":")[0] for line in owners.splitlines()}
            self.assertTrue(packages & depends, "%s (%s) is not depended on: %s" % (library, packages, depends))

if __name__ == "__main__":
    unittest.main(verbosity=2, argv=[sys.argv[0]])
