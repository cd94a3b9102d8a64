#!/usr/bin/python3
"""Writes the third-party licences text built into the program.

The package set is the link closure of the given programs and libraries (ldd, each
library mapped to its Debian package with dpkg -S) plus the packages named with
--package (compiled or embedded from source) and --extra entries for sources that come
from no installed package. The licence of each package is read from the "Files: *"
stanza of its machine-readable copyright file; OVERRIDES covers packages whose file is
not machine-readable. Any package or licence short name that cannot be titled fails the
run, so the list never silently loses an entry.

usage: gen-licenses.py OUT --ldd FILE... [--package PKG...] [--extra "NAME|VERSION|TITLE"...]
"""
import os
import re
import subprocess
import sys

HEADER = [
    "Third-Party Software Licenses",
    "=" * 30,
    "",
    "This project uses the following open source packages:",
    "",
]

# Short licence names of Debian copyright files (lower case) -> full titles.
TITLES = {
    "mit": "MIT License",
    "expat": "MIT License",
    "x11": "X11 License",
    "zlib": "zlib License",
    "bsd-2-clause": "BSD 2-Clause License",
    "bsd-3-clause": "BSD 3-Clause License",
    "bsd3": "BSD 3-Clause License",
    "bsd-4-clause": "BSD 4-Clause License",
    "bsd-3-clause-cambridge": "BSD 3-Clause License (University of Cambridge)",
    "apache-2.0": "Apache License 2.0",
    "gpl-2": "GNU General Public License v2.0",
    "gpl-2+": "GNU General Public License v2.0 or later",
    "gpl-3+": "GNU General Public License v3.0 or later",
    "lgpl-2+": "GNU Library General Public License v2 or later",
    "lgpl-2.1": "GNU Lesser General Public License v2.1",
    "lgpl-2.1+": "GNU Lesser General Public License v2.1 or later",
    "lgpl-3+": "GNU Lesser General Public License v3.0 or later",
    "mpl-1.1": "Mozilla Public License 1.1",
    "mpl-2.0": "Mozilla Public License 2.0",
    "afl-2.1": "Academic Free License v2.1",
    "ftl": "Freetype Project License",
    "libpng": "libpng License",
    "libpng-2.0": "PNG Reference Library License version 2",
    "openldap-2.8": "OpenLDAP Public License v2.8",
    "pd": "Public Domain",
    "public-domain": "Public Domain",
    "cc0-1.0": "Creative Commons Zero v1.0 Universal",
    "bitstream-vera": "Bitstream Vera Fonts License",
    "isc": "ISC License",
    "curl": "curl License",
    "ofl-1.1": "SIL Open Font License 1.1",
    "tcl-bsdish": "Tcl/Tk License",
    "fsfullr": "FSF Unlimited License (with License Retention)",
    "janik-permissive": "Janik Permissive License",
    "iconv-pd": "Public Domain (iconv)",
    "mingw-pd": "Public Domain (MinGW)",
    "old-glib-tests-permissive": "Old GLib Tests Permissive License",
    "bsd-4-clause-niels-provos": "BSD 4-Clause License (Niels Provos)",
    "hylafax": "libtiff License",
    "gpl-2+ with autoconf exception": "GNU General Public License v2.0 or later with Autoconf exception",
}

# Exceptions that follow a short name after "with".
EXCEPTIONS = {
    "embedded exception": "embedding exception",
    "binary library-like packages exception": "binary library-like packages exception",
    "openssl exception": "OpenSSL exception",
    "font exception": "font exception",
}

# Packages whose copyright file is not machine-readable (or has no "Files: *" stanza),
# titled from the file's text by hand. A source-package prefix covers its binaries.
OVERRIDES = {
    "libc6": "GNU Lesser General Public License v2.1 or later",
    "libstdc++6": "GNU General Public License v3.0 or later with GCC Runtime Library Exception",
    "libasan8": "GNU General Public License v3.0 or later with GCC Runtime Library Exception",
    "libubsan1": "GNU General Public License v3.0 or later with GCC Runtime Library Exception",
    "libgcc-s1": "GNU General Public License v3.0 or later with GCC Runtime Library Exception",
    "libcairo2": "GNU Lesser General Public License v2.1 or Mozilla Public License 1.1",
    "libcairo-gobject2": "GNU Lesser General Public License v2.1 or Mozilla Public License 1.1",
    "libfontconfig1": "Fontconfig License (MIT-style)",
    "libgcrypt20": "GNU Lesser General Public License v2.1 or later",
    "libgnutls30": "GNU Lesser General Public License v2.1 or later",
    "libgssapi-krb5-2": "MIT Kerberos License",
    "libk5crypto3": "MIT Kerberos License",
    "libkrb5-3": "MIT Kerberos License",
    "libkrb5support0": "MIT Kerberos License",
    "libpixman-1-0": "MIT License",
    "librtmp1": "GNU Lesser General Public License v2.1 or later",
    "libselinux1": "Public Domain",
    "libtasn1-6": "GNU Lesser General Public License v2.1 or later",
    "libwebp7": "BSD 3-Clause License",
    "libjpeg62-turbo": "Independent JPEG Group License and BSD 3-Clause License",
    "fonts-symbola": "Symbola Fonts License (free for any use)",
}
OVERRIDE_PREFIXES = {
    "libwayland-": "MIT License",
    "libx": "MIT License",  # the X.Org libraries: libx11-6, libxcb1, libxext6, ...
}


def fail(message):
    sys.stderr.write("gen-licenses: %s\n" % message)
    sys.exit(1)


def run(args):
    proc = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    return proc.returncode, proc.stdout


def linked_libraries(path):
    code, out = run(["ldd", path])
    if code != 0:
        fail("ldd failed for %s" % path)
    libs = []
    for line in out.splitlines():
        m = re.search(r"=>\s+(/\S+)", line)
        if m:
            libs.append(m.group(1))
        else:
            m = re.match(r"\s*(/\S+)\s+\(", line)  # the dynamic loader
            if m:
                libs.append(m.group(1))
    return libs


def owning_package(path):
    # usrmerge: dpkg may know the file under /lib, /usr/lib or its resolved name.
    candidates = [path, os.path.realpath(path)]
    for p in list(candidates):
        if p.startswith("/usr/"):
            candidates.append(p[4:])
        else:
            candidates.append("/usr" + p)
    for p in candidates:
        code, out = run(["dpkg", "-S", p])
        if code == 0 and out.strip():
            first = out.splitlines()[0]
            return first.split(":", 1)[0].split(",")[0].strip()
    fail("no Debian package owns %s" % path)


def package_version(pkg):
    code, out = run(["dpkg-query", "-W", "-f=${Version}", pkg])
    if code != 0 or not out.strip():
        fail("package %s is not installed" % pkg)
    return out.strip()


def title_of_atom(atom):
    atom = atom.strip()
    key = atom.lower()
    if key in TITLES:
        return TITLES[key]
    m = re.match(r"(.+?)\s+with\s+(.+)$", atom, re.IGNORECASE)
    if m:
        base = title_of_atom(m.group(1))
        exc = m.group(2).strip().lower()
        if exc in EXCEPTIONS:
            return "%s with %s" % (base, EXCEPTIONS[exc])
    fail("licence short name %r has no title" % atom)


def title_of_expression(expr):
    # "GPL-2+ or AFL-2.1, and Expat and Tcl-BSDish": titles joined by the same words.
    parts = re.split(r"(,?\s+(?:or|and)\s+)", expr.strip())
    out = []
    for part in parts:
        m = re.match(r",?\s+(or|and)\s+$", part)
        out.append(" %s " % m.group(1) if m else title_of_atom(part))
    return "".join(out)


def files_star_licence(text):
    if not re.match(r"(?i)format:", text.lstrip()):
        return None
    for stanza in re.split(r"\n\s*\n", text):
        fields = {}
        current = None
        for line in stanza.splitlines():
            if line[:1] in (" ", "\t"):
                if current:
                    fields[current] += " " + line.strip()
                continue
            name, sep, value = line.partition(":")
            if sep:
                current = name.strip().lower()
                fields.setdefault(current, value.strip())
        files = fields.get("files")
        if files is not None and "*" in files.split():
            lic = fields.get("license", "")
            # The first line of the field is the short name; the rest is the text.
            m = re.match(r"License:[ \t]*(.*)", stanza[stanza.find("License:"):])
            short = m.group(1).strip() if m else lic
            return short or None
    return None


def licence_title(pkg):
    if pkg in OVERRIDES:
        return OVERRIDES[pkg]
    path = "/usr/share/doc/%s/copyright" % pkg
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
    except OSError:
        text = None
    short = files_star_licence(text) if text else None
    if short:
        return title_of_expression(short)
    for prefix, title in OVERRIDE_PREFIXES.items():
        if pkg.startswith(prefix):
            return title
    fail("package %s: no machine-readable licence and no override" % pkg)


def main(argv):
    if len(argv) < 2:
        fail("usage: gen-licenses.py OUT --ldd FILE... [--package PKG...] [--extra 'NAME|VERSION|TITLE'...]")
    out_path = argv[1]
    mode = None
    ldd_files, packages, extras = [], set(), []
    for arg in argv[2:]:
        if arg in ("--ldd", "--package", "--extra"):
            mode = arg
        elif mode == "--ldd":
            ldd_files.append(arg)
        elif mode == "--package":
            packages.add(arg)
        elif mode == "--extra":
            fields = arg.split("|")
            if len(fields) != 3 or not all(fields):
                fail("bad --extra entry %r" % arg)
            extras.append(tuple(fields))
        else:
            fail("unexpected argument %r" % arg)
    for path in ldd_files:
        for lib in linked_libraries(path):
            packages.add(owning_package(lib))
    entries = [(pkg, package_version(pkg), licence_title(pkg)) for pkg in packages]
    entries.extend(extras)
    entries.sort(key=lambda e: e[0])
    lines = list(HEADER)
    for name, version, title in entries:
        lines += ["%s %s" % (name, version), "License: %s" % title, ""]
    text = "\n".join(lines) + "\n"
    tmp = out_path + ".tmp"
    with open(tmp, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    os.replace(tmp, out_path)


if __name__ == "__main__":
    main(sys.argv)
