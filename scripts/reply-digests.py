#!/usr/bin/env python3
"""Digests of what the programs of a build make of every committed fuzz input, one line each, so
that two builds can be compared byte for byte (a refactoring must not change a single reply):

  python3 scripts/reply-digests.py BUILD_DIR > before.txt
  ... change the code, build again ...
  python3 scripts/reply-digests.py BUILD_DIR > after.txt && diff before.txt after.txt

For each input of fuzz/corpus/exchange and fuzz/corpus/jwc, taken as an exchange file: the reply
of `tesuri 1`, `tesuri 2`, `tesuri along` and `tesuri along ends` (with tests/data/e2e_tesuri.dat),
`jwc dump`, and the file as `jwc reemit` and `jwc reemit --polylines` with overrides rewrite it.
For each input of fuzz/corpus/settings, taken as the settings file: the reply of `tesuri 2` on the
example's exchange file. Every line gives the input, the run, the exit status and the SHA-256 of
the output file and of standard output and standard error.
"""
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def digest(data):
    return hashlib.sha256(data).hexdigest()[:16]


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return b"(none)"


def run(args, cwd):
    p = subprocess.run(args, cwd=cwd, capture_output=True, timeout=60)
    # A message that names a file of the scratch folder names it the same way in every run.
    return p.returncode, p.stdout, p.stderr.replace(cwd.encode(), b"<folder>")


def tesuri_reply(folder, exe, exchange, settings, *mode):
    for name in os.listdir(folder):
        os.remove(os.path.join(folder, name))
    shutil.copy(exe, os.path.join(folder, "tesuri"))
    if exchange is not None:
        with open(os.path.join(folder, "JWC_TEMP.TXT"), "wb") as f:
            f.write(exchange)
    with open(os.path.join(folder, "tesuri.dat"), "wb") as f:
        f.write(settings)
    code, out, err = run([os.path.join(folder, "tesuri"), *mode], folder)
    return code, read(os.path.join(folder, "JWC_TEMP.TXT")), out, err


def jwc_reemit(folder, jwc, exchange, options):
    path = os.path.join(folder, "reemit.txt")
    with open(path, "wb") as f:
        f.write(exchange)
    code, out, err = run([jwc, "reemit", *options, path], folder)
    return code, read(path), out, err


def jwc_dump(folder, jwc, path):
    code, out, err = run([jwc, "dump", path], folder)
    return code, b"", out, err


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
    tesuri = os.path.join(build, "app", "tesuri")
    jwc = os.path.join(build, "tools", "jwc")
    settings = read(os.path.join(ROOT, "tests", "data", "e2e_tesuri.dat"))
    example = read(os.path.join(ROOT, "examples", "JWC_TEMP.TXT"))
    overrides = ["--layer-group", "3", "--color", "10", "--solid-rgb", "32768", "--width", "7"]
    with tempfile.TemporaryDirectory() as scratch:
        folder = os.path.join(scratch, "run")
        os.mkdir(folder)
        for corpus in ("exchange", "jwc"):
            directory = os.path.join(ROOT, "fuzz", "corpus", corpus)
            for name in sorted(os.listdir(directory)):
                data = read(os.path.join(directory, name))
                runs = {
                    "tesuri1": tesuri_reply(folder, tesuri, data, settings, "1"),
                    "tesuri2": tesuri_reply(folder, tesuri, data, settings, "2"),
                    "along": tesuri_reply(folder, tesuri, data, settings, "along"),
                    "alongends": tesuri_reply(folder, tesuri, data, settings, "along", "ends"),
                    "dump": jwc_dump(folder, jwc, os.path.join(directory, name)),
                    "reemit": jwc_reemit(folder, jwc, data, overrides),
                    "reemitp": jwc_reemit(folder, jwc, data, ["--polylines"]),
                }
                for what, (code, out_file, out, err) in runs.items():
                    print(corpus, name, what, code, digest(out_file), digest(out), digest(err))
        directory = os.path.join(ROOT, "fuzz", "corpus", "settings")
        for name in sorted(os.listdir(directory)):
            data = read(os.path.join(directory, name))
            code, out_file, out, err = tesuri_reply(folder, tesuri, example, data, "2")
            print("settings", name, "tesuri2", code, digest(out_file), digest(out), digest(err))


if __name__ == "__main__":
    main()
