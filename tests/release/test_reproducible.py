"""The release is reproducible: the same commit, built in two fresh clones in different
folders some seconds apart, gives the same zelvo.exe, the same zelvo-1.0-win32.zip and the
same checksum file, byte for byte; SOURCE_DATE_EPOCH, when set, is the time of the archive's
entries, and otherwise the commit's time is."""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
BUILD = os.environ.get("ZELVO_BUILD") or os.path.join(ROOT, "build", "windows")
CMAKE = os.environ.get("ZELVO_CMAKE") or "cmake"
TIMEOUT = 900
RELEASE = ["zelvo.exe", "zelvo-1.0-win32.zip", "zelvo-1.0-win32.zip.sha256"]


def run(args, **kwargs):
    done = subprocess.run(args, capture_output=True, text=True, timeout=TIMEOUT, **kwargs)
    if done.returncode != 0:
        raise AssertionError("%s failed:\n%s%s" % (" ".join(args), done.stdout, done.stderr))
    return done.stdout


def read(build, name):
    with open(os.path.join(build, name), "rb") as f:
        return f.read()


def zip_times(archive):
    with zipfile.ZipFile(archive) as z:
        return {entry.date_time for entry in z.infolist()}


class ReproducibleTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.commit = run(["git", "-C", ROOT, "rev-parse", "HEAD"]).strip()
        cls.commit_time = int(run(["git", "-C", ROOT, "log", "-1", "--format=%ct", cls.commit]))
        cls.work = tempfile.mkdtemp(prefix="reproducible-", dir=BUILD)
        cls.env = dict(os.environ)
        cls.env.pop("SOURCE_DATE_EPOCH", None)
        # Two clones whose paths differ in length and in every name.
        cls.clones = [os.path.join(cls.work, "first"), os.path.join(cls.work, "somewhere", "else", "zelvo-clone")]
        cls.built, cls.releases = [], []
        for clone in cls.clones:
            if cls.built:
                time.sleep(1.5)  # the second build starts well over a second after the first ends
            run(["git", "clone", "--quiet", "--no-checkout", ROOT, clone])
            run(["git", "-C", clone, "checkout", "--quiet", "--detach", cls.commit])
            cls.build_release(clone, cls.env)
            build = os.path.join(clone, "build", "windows")
            cls.built.append(build)
            cls.releases.append({name: read(build, name) for name in RELEASE})

    @classmethod
    def build_release(cls, clone, env):
        run([CMAKE, "--preset", "windows", "-DZELVO_TESTS=OFF"], cwd=clone, env=env)
        run([CMAKE, "--build", "--preset", "windows", "--target", "package", "-j", str(os.cpu_count() or 4)],
            cwd=clone, env=env)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def test_two_clones_build_the_same_bytes(self):
        first, second = self.releases
        for name in RELEASE:
            with self.subTest(name):
                self.assertEqual(first[name], second[name], "%s differs" % name)
        # Nor does the game name the folder it was built in.
        self.assertFalse(os.path.basename(self.work).encode() in first["zelvo.exe"], "the build's path is in zelvo.exe")

    def test_the_entries_carry_the_commit_time_or_source_date_epoch(self):
        first = self.built[0]
        stamp = self.commit_time
        self.assertEqual(zip_times(os.path.join(first, RELEASE[1])), {time.gmtime(stamp - stamp % 2)[:6]})

        # A time of the packager's choosing changes the archive's entry times and nothing else.
        exe = read(first, "zelvo.exe")
        chosen = 1234567890
        run([CMAKE, "--build", "--preset", "windows", "--target", "package"], cwd=self.clones[0],
            env=dict(self.env, SOURCE_DATE_EPOCH=str(chosen)))
        self.assertEqual(zip_times(os.path.join(first, RELEASE[1])), {time.gmtime(chosen)[:6]})
        self.assertEqual(read(first, "zelvo.exe"), exe)


if __name__ == "__main__":
    unittest.main(verbosity=2, argv=[sys.argv[0]])
