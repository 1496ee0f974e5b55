"""zelvo.exe is the 32-bit Windows GUI program we ship: it needs nothing but the system's DLLs,
every function it imports is there on Windows XP SP3, and it carries no symbol table."""

import os
import re
import subprocess
import tempfile
import unittest

import pefile

import harness
from harness import places, windows

# DLLs every Windows installation has (the C runtime msvcrt.dll and the Universal CRT
# included); a MinGW runtime DLL such as libstdc++-6.dll or libwinpthread-1.dll is not.
SYSTEM_DLLS = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "msvcrt.dll", "advapi32.dll", "shell32.dll",
    "comctl32.dll", "comdlg32.dll", "ole32.dll", "oleaut32.dll", "shlwapi.dll", "winmm.dll",
    "version.dll", "ws2_32.dll", "imm32.dll", "ntdll.dll", "ucrtbase.dll",
}

# The DLLs of the window, which the game must import from. What it imports from these and any
# other system DLL but msvcrt.dll is checked against the Windows headers, msvcrt.dll against a
# list of its own.
XP_CHECKED_DLLS = ("kernel32.dll", "user32.dll", "gdi32.dll")
XP = "0x0501"

CXX = places.CXX
NM = places.NM

IMAGE_FILE_MACHINE_I386 = 0x014C
RT_VERSION = 16


def is_system_dll(name):
    name = name.lower()
    return name in SYSTEM_DLLS or name.startswith("api-ms-win-")


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, timeout=harness.TIMEOUT, **kwargs)


def imports_of(exe):
    """{dll name in lower case: [imported function names]} from the exe's import table."""
    out = run([places.OBJDUMP, "-p", exe], check=True).stdout.decode(errors="replace")
    table = out[out.index("The Import Tables"):]
    imports, dll = {}, None
    for line in table.splitlines():
        m = re.match(r"\s*DLL Name:\s*(\S+)", line)
        if m:
            dll = imports.setdefault(m.group(1).lower(), [])
            continue
        m = re.match(r"\s+[0-9a-f]+\s+\d+\s+(\S+)\s*$", line)
        if m and dll is not None:
            dll.append(m.group(1))
        if re.match(r"^\S", line) and not line.startswith("The Import Tables"):
            break  # the next part of objdump's report
    return imports


def functions_not_on_xp(names):
    """The names among `names` that the MinGW-w64 headers do not declare for Windows XP.

    The headers declare each function of KERNEL32, USER32, GDI32 and the other system DLLs only
    when _WIN32_WINNT and WINVER are at least the version that brought it, so a file that takes
    the address of every name compiles, with both at 0x0501, exactly when all of them were in
    Windows XP. Each name is on a line of its own, and the compiler's errors name the lines that
    fail."""
    source = ["#define _WIN32_WINNT %s" % XP, "#define WINVER %s" % XP, "#include <windows.h>",
              "#include <commctrl.h>",
              "void (*const imported[])() = {"]
    first = len(source) + 1
    source += ["  reinterpret_cast<void (*)()>(&%s)," % name for name in names]
    source += ["};"]
    with tempfile.NamedTemporaryFile("w", suffix=".cpp", delete=False) as f:
        f.write("\n".join(source) + "\n")
    try:
        result = run([CXX, "-fsyntax-only", "-fmax-errors=0", "-w", f.name])
    finally:
        os.unlink(f.name)
    errors = result.stderr.decode(errors="replace")
    failing = {int(n) for n in re.findall(r"^%s:(\d+):\d+: error:" % re.escape(f.name), errors, re.M)}
    if (result.returncode != 0) != bool(failing) or any(
            not 0 <= line - first < len(names) for line in failing):
        raise AssertionError("the XP check did not compile as it should:\n" + errors)
    return sorted(names[line - first] for line in failing)


def exports_of_import_library(library):
    """The function and data names an import library of the toolchain names, or None."""
    path = run([CXX, "-print-file-name=lib%s.a" % library], check=True).stdout.decode().strip()
    if not os.path.isabs(path):
        return None
    out = run([NM, path], check=True).stdout.decode(errors="replace")
    return set(re.findall(r"\bI __imp__(\S+)$", out, re.M))


def msvcrt_functions_on_xp():
    """What the C runtime of Windows XP exports, as far as this check relies on it.

    XP's msvcrt.dll cannot be read here, so the list is built from two runtimes MinGW-w64
    ships import libraries for, made from the DLLs' own export tables: msvcrt40.dll (Visual
    C++ 4.0, 1995), which msvcrt.dll continues from 4.2 on and keeps every export of, since
    programs built against the older runtime link to msvcrt.dll; and msvcr70.dll, the
    redistributable build of the 7.0 runtime of which XP's msvcrt.dll (7.0.2600) is the
    system's build. A name both export was in msvcrt.dll before XP and still is in XP's
    generation. The list is short of XP's own by the names 7.0 added (_vscprintf, for one):
    it may refuse a function XP has, never accept one it lacks."""
    old, xp = exports_of_import_library("msvcrt40"), exports_of_import_library("msvcr70")
    if not old or not xp:
        raise AssertionError("the toolchain has no libmsvcrt40.a or libmsvcr70.a to check msvcrt against")
    return old & xp


def pe_image(exe):
    """The executable's headers, sections and resources, as pefile reads them."""
    return pefile.PE(exe)


class ImportsTest(unittest.TestCase):

    def setUp(self):
        self.assertTrue(os.path.exists(windows.EXE), "zelvo.exe is not built at %s" % windows.EXE)

    def test_runs_on_the_system_dlls_alone(self):
        out = run([places.OBJDUMP, "-p", windows.EXE], check=True).stdout.decode(errors="replace")

        self.assertRegex(out, r"(?m)^Magic\s+010b\b", "not a PE32 (32-bit) image")
        self.assertRegex(out, r"(?m)^Subsystem\s+0+2\b", "not a Windows GUI program")

        dlls = re.findall(r"DLL Name:\s*(\S+)", out)
        self.assertTrue({"kernel32.dll", "user32.dll", "gdi32.dll"} <= {d.lower() for d in dlls},
                        "the window's own DLLs are missing from the imports: %r" % dlls)
        self.assertEqual([d for d in dlls if not is_system_dll(d)], [],
                         "imports from DLLs that are not part of Windows")

    def test_the_xp_check_tells_xp_from_later_windows(self):
        # The oracle itself: functions that came with Windows Vista fail it, their XP
        # counterparts pass, so a pass below means something.
        self.assertEqual(functions_not_on_xp(
            ["GetTickCount", "GetTickCount64", "CreateWindowExA", "SetProcessDPIAware",
             "BitBlt", "InitializeCriticalSectionEx"]),
            ["GetTickCount64", "InitializeCriticalSectionEx", "SetProcessDPIAware"])
        xp_crt = msvcrt_functions_on_xp()
        self.assertEqual([f for f in ("fopen", "_vsnprintf", "__getmainargs", "fopen_s",
                                      "_wfopen_s", "_ftelli64") if f in xp_crt],
                         ["fopen", "_vsnprintf", "__getmainargs"])

    def test_every_import_is_on_windows_xp(self):
        imports = imports_of(windows.EXE)
        self.assertTrue(set(XP_CHECKED_DLLS) <= set(imports), "imports: %r" % sorted(imports))
        for dll, names in sorted(imports.items()):
            with self.subTest(dll=dll):
                if dll == "msvcrt.dll":
                    missing = sorted(set(names) - msvcrt_functions_on_xp())
                else:
                    missing = functions_not_on_xp(names)
                self.assertEqual(missing, [], "%s functions that Windows XP's may lack" % dll)

    def test_is_stripped_with_the_headers_xp_loads(self):
        pe = pe_image(windows.EXE)
        self.assertEqual(pe.FILE_HEADER.Machine, IMAGE_FILE_MACHINE_I386)
        self.assertEqual((pe.FILE_HEADER.PointerToSymbolTable, pe.FILE_HEADER.NumberOfSymbols),
                         (0, 0), "the executable has a symbol table")
        names = [s.Name.rstrip(b"\0").decode(errors="replace") for s in pe.sections]
        self.assertEqual([name for name in names if name.startswith((".debug", "/"))], [],
                         "debugging sections left in the executable")
        # Operating system and subsystem version, as the loader of Windows NT 4.0 on reads them.
        header = pe.OPTIONAL_HEADER
        self.assertEqual(((header.MajorOperatingSystemVersion, header.MinorOperatingSystemVersion),
                          (header.MajorSubsystemVersion, header.MinorSubsystemVersion)),
                         ((4, 0), (4, 0)))

    def test_keeps_its_version_information(self):
        pe = pe_image(windows.EXE)
        self.assertTrue(hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"), "no section holds the resources")
        types = [entry.id for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries]
        self.assertIn(RT_VERSION, types, "no VERSIONINFO resource")
        self.assertEqual([info.Key for info in getattr(pe, "VS_VERSIONINFO", [])],
                         [b"VS_VERSION_INFO"])
        self.assertEqual([info.Signature for info in getattr(pe, "VS_FIXEDFILEINFO", [])],
                         [0xFEEF04BD], "no fixed file information")

if __name__ == "__main__":
    harness.main()
